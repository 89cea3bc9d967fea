/* The yardstick of the start-up benchmark: the least an SDL program does, start SDL and quit. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    SDL_Quit();
    return 0;
}
