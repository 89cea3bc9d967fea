// The host's send-message path: a text addressed to a named scene object and method, queued from any
// thread and handed to that object's receivers on the main thread at the start of a later frame.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// A component that takes sent messages.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// Handles the message when this component has the method; false when it has not.
    virtual bool ReceiveSentMessage(const std::string& method, const std::string& text) = 0;
};

class SendMessageQueue {
public:
    /// Queues `text` for the method `method` of the active object named `objectName`. Never
    /// delivers inside the call, even on the main thread.
    static void Send(std::string objectName, std::string method, std::string text);
    /// Hands over every message queued before this call (the frame loop calls it once a frame);
    /// a message sent while delivering waits for the next frame.
    static void DeliverPending();
    static std::size_t Pending();
    /// Drops every queued message (a fresh process state).
    static void Clear();
};

}  // namespace engine
