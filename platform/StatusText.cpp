#include "platform/StatusText.h"

#include "platform/CPrompter.h"
#include "res/StringTable.h"

namespace {

std::function<void(const QString&)>& SplashReceiver()
{
    static std::function<void(const QString&)> receiver;
    return receiver;
}

} // namespace

void SetStatusText(const QString& text)
{
    // The prompter shows nothing until the main window has installed its own.
    CPrompter::Get().SetStatusText(text.isEmpty() ? CStringTable::Load(57345) : text);
}

void SetSplashStatusText(const QString& text)
{
    if (SplashReceiver())
        SplashReceiver()(text);
}

void SetSplashStatusReceiver(std::function<void(const QString&)> receiver)
{
    SplashReceiver() = std::move(receiver);
}
