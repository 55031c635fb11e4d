#pragma once

#include <QString>
#include <functional>

// The desktop's mail program: a new message with one file attached, through
// xdg-email (--attach FILE). Tests put a recording sender in its place.
// GUI thread only.
class CMailClient
{
public:
    // Starts a message with the file attached; false when no mail program
    // could be started (the caller tells the user where the file is).
    using Sender = std::function<bool(const QString& attachmentPath)>;

    static bool SendAttachment(const QString& attachmentPath);
    // Replaces the sender; an empty one restores xdg-email.
    static void SetSender(Sender sender);
};
