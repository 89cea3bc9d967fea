// Send-message queue. The lock only guards the queue; delivery runs unlocked, so a receiver may send.
#include "engine/SendMessage.h"

#include <mutex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Messages collect in one mutex-guarded queue and are delivered in sending order by whoever drains
// it. Each is matched to an object by name only at delivery, so the target need not exist when the
// message is sent. Messages that find no object or no willing receiver are logged and dropped, not
// retried.
struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

// A function-local static is built on first use, so sending works even during static
// initialisation.
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}

std::vector<Message>& Queue() {
    static std::vector<Message> q;
    return q;
}

}  // namespace

void SendMessageQueue::Send(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back({std::move(objectName), std::move(method), std::move(text)});
}

void SendMessageQueue::DeliverPending() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(QueueMutex());
        // Swapping empties the shared queue in one short lock; anything sent during delivery lands
        // in the new queue and waits for the next call.
        batch.swap(Queue());
    }
    for (const Message& m : batch) {
        GameObject* target = GameObject::Find(m.objectName);
        if (!target) {
            Log::Error("SendMessage " + m.method + ": no active object named " + m.objectName);
            continue;
        }
        bool handled = false;
        // Receivers may add components while handling; walk a copy of the list.
        std::vector<MessageReceiver*> receivers;
        for (const auto& c : target->components())
            if (auto* r = dynamic_cast<MessageReceiver*>(c.get())) receivers.push_back(r);
        // The call stands left of the ||, so every receiver gets the message even after an earlier
        // one has handled it.
        for (MessageReceiver* r : receivers) handled = r->ReceiveSentMessage(m.method, m.text) || handled;
        if (!handled) Log::Error("SendMessage " + m.method + " has no receiver on " + m.objectName);
    }
}

std::size_t SendMessageQueue::Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void SendMessageQueue::Clear() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

}  // namespace engine
