#include "platform/CPrompter.h"

namespace {

// Stands in until the program or a test installs a real prompter: it shows
// nothing and refuses every question, so nothing destructive happens unasked.
class CQuietPrompter final : public CPrompter
{
public:
    int MessageBox(const QString&, Buttons buttons, Icon, const QString&) override
    {
        switch (buttons) {
        case OK: return IDOK;
        case YesNo: return IDNO;
        default: return IDCANCEL;
        }
    }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    bool GetPassword(const QString&, QString*) override { return false; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void SetStatusText(const QString&) override {}
    bool SetProgress(int, int) override { return true; }
};

CQuietPrompter g_quiet;
CPrompter* g_installed = nullptr;

} // namespace

CPrompter& CPrompter::Get()
{
    return g_installed ? *g_installed : g_quiet;
}

void CPrompter::Install(CPrompter* prompter)
{
    g_installed = prompter;
}
