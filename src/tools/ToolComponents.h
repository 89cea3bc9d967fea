// Registers the path tool's components (and the mesh filter they draw with) by type name, so
// templates and scenes can carry them.
#pragma once

void RegisterToolComponents();
