// The program as it starts, with a mix of the local source open in its
// editor and the fit dialog shown from the editor's Fit to Specification
// command: the windows a frame test reads from its window manager.

#include "editors/CEditMixFrame.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/PaneCommands.h"
#include "platform/ui/CCommandTable.h"
#include "shell/CKivApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CRightList.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

int32_t StoreMixWithSpecification(uint8_t local)
{
    CSpec spec(local, 0, true);
    spec.SetName(QStringLiteral("Base course"));
    spec.AddSieve(10, 0.3, 0.05);
    spec.AddSieve(20, 0.9, 0.6);
    spec.Save();
    // Two samples graded on the specification's sieves.
    const auto store = [local](const char* name, double on10, double on20) {
        CSample sample(local, 0, true);
        sample.SetName(QString::fromLatin1(name));
        sample.SetGrossMass(1000.0);
        sample.AddSieve(10, on10);
        sample.AddSieve(20, on20);
        sample.Save();
        return sample.GetId();
    };
    const int32_t coarse = store("Pit 4 coarse", 120.0, 540.0);
    const int32_t sand = store("Dune sand", 20.0, 80.0);
    CMix mix(local, 0, true);
    mix.SetName(QStringLiteral("Base course blend"));
    mix.AddSample(coarse, 0.6, CMix::NoColour, false);
    mix.AddSample(sand, 0.4, CMix::NoColour, false);
    mix.AddSieve(10);
    mix.AddSieve(20);
    mix.AddSpec(spec.GetId());
    mix.Save();
    return mix.GetId();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    CKivApp app(QApplication::arguments().mid(1));
    if (!app.InitInstance())
        return 1;
    CMainFrame* explorer = app.GetMainFrame();
    const uint8_t local = app.GetDataSources().GetLocalIndex();
    if (!explorer->GetLeftView()->ConnectDataSource(local))
        return 1;
    explorer->GetRightList()->OpenItem(local, KindMix, StoreMixWithSpecification(local));
    CEditMixFrame* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* mixEditor = qobject_cast<CEditMixFrame*>(window))
            editor = mixEditor;
    if (!editor)
        return 1;
    // The specification chosen and the command picked, as the user does.
    CAutoWidthCombo* combo = editor->GetSpecCombo();
    if (!combo || combo->count() < 2)
        return 1;
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    editor->Commands().UpdateActions();
    editor->Commands().Action(ID_FIT_TO_SPEC)->trigger();
    const int code = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return code != 0 ? code : exitCode;
}
