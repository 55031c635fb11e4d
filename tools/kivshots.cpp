// kivshots DIR: starts KIV on the settings and data of the current HOME
// (scripts/shots gives it a fresh one), opens each window that exists and
// saves a picture of it into DIR as <window>.png, for a person to look at;
// then again at a font 1.5 times larger, as <window>-large.png.
#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/print/CGradingViewPrint.h"
#include "editors/CMixFitDlg.h"
#include "editors/dialogs/CAddOtherDlgWithMass.h"
#include "editors/dialogs/CAddOtherSpecDlg.h"
#include "editors/dialogs/CAddSieveSpecDlg.h"
#include "editors/dialogs/CAddSieveWithMassDlg.h"
#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "editors/dialogs/CManageFieldsDlg.h"
#include "editors/dialogs/CAddItemsDlg.h"
#include "editors/dialogs/CAddMixDlg.h"
#include "editors/dialogs/CAddOtherDlg.h"
#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CAddSieveDlg.h"
#include "editors/dialogs/CAddSpecDlg.h"
#include "editors/dialogs/CManageFluidsDlg.h"
#include "editors/dialogs/CManageMixesDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "editors/dialogs/CManageSievesDlg.h"
#include "editors/dialogs/CManageSpecsDlg.h"
#include "model/CItemGroup.h"
#include "model/CItemLists.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "platform/com/CInprocServer.h"
#include "model/CSieve.h"
#include "model/CSpec.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/CSizeDockPie.h"
#include "platform/ui/CKivNotice.h"
#include "shell/dialogs/CAboutDlg.h"
#include "shell/dialogs/CEditOtherDlg.h"
#include "shell/dialogs/CEditSieveDlg.h"
#include "shell/CKivApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/dialogs/CNewDataSourceDlg.h"
#include "platform/CProfile.h"
#include "platform/StartingFolder.h"
#include "platform/ui/CDialogRunner.h"
#include "res/StringTable.h"
#include "shell/dialogs/CPrefsSheet.h"
#include "shell/CSplash.h"
#include "shell/dialogs/CUpdateAvailableDlg.h"
#include "shell/dialogs/CUpdateCheckDlg.h"
#include "wizards/CWizNewMix.h"
#include "wizards/CWizNewSample.h"
#include "wizards/CWizNewSpec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

struct Shot
{
    const char* name;
    // Shows the window and returns it (owned by the caller unless it is
    // the explorer).
    std::function<QWidget*(CKivApp&)> open;
};

bool Save(QWidget* window, const QString& dir, const QString& name)
{
    window->show();
    window->raise();
    // Let the window manager place it and the widgets paint.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTimer pause;
        pause.start(10);
        while (pause.remainingTime() > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "kivshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A wizard opened at one of its pages, over a new item of the local source
// (a sample with two sieves and a fluid, named).
template <class Wizard>
QWidget* WizardAt(uint8_t local, int page)
{
    auto* wizard = new Wizard;
    wizard->CreateItem(local);
    if (auto* sample = dynamic_cast<CSample*>(wizard->GetItem())) {
        const CItemArray sieves = CItemLists::GetItems(local, KindSieve, 255);
        for (int i = 10; i < 12 && i < sieves.GetSize(); ++i)
            sample->AddSieve(sieves.GetAt(i)->GetId(), 150.0 * (i - 9));
        const CItemArray fluids = CItemLists::GetItems(local, KindFluid, 255);
        if (fluids.GetSize() > 0)
            sample->AddFluid(fluids.GetAt(0)->GetId(), 42.5, CSample::NoColour);
        sample->SetGrossMass(1042.5);
        sample->SetName(QStringLiteral("Crushed rock 20mm"));
    }
    // Shown, it starts there (and takes its one size first, as it does
    // when the program shows it).
    wizard->setStartId(page);
    return wizard;
}

// New Datasource with a driver chosen; for a file driver, a new file in the
// folder its file dialogs start in.
QWidget* NewDataSourceFor(const QString& driver)
{
    auto* dialog = new CNewDataSourceDlg;
    auto* drivers = dialog->findChild<QComboBox*>(QStringLiteral("driverCombo"));
    drivers->setCurrentIndex(drivers->findData(driver));
    if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("fileEdit")); file && file->isVisibleTo(dialog)) {
        // As typed, so the dialog proposes the display name.
        file->setText(QDir(StartingFolder::Folder()).filePath(QStringLiteral("Lab gradings 2026.db")));
        emit file->textEdited(file->text());
    }
    return dialog;
}

// A mix editor, not shown yet, on a stored blend of two samples and a
// fluid (the first fluid) over the sieves of the sample the dialogs use.
CEditMixFrame* OpenMixEditor(uint8_t local)
{
    CSample coarse(local, 0, true);
    coarse.SetName(QStringLiteral("Pit 4 coarse"));
    coarse.SetGrossMass(1000.0);
    coarse.AddSieve(10, 120.0);
    coarse.AddSieve(20, 540.0);
    CSample sand(local, 0, true);
    sand.SetName(QStringLiteral("Dune sand"));
    sand.SetGrossMass(1000.0);
    sand.AddSieve(10, 20.0);
    sand.AddSieve(20, 80.0);
    CMix mix(local, 0, true);
    mix.SetName(QStringLiteral("Base course blend"));
    if (coarse.Save() && sand.Save()) {
        mix.AddSample(coarse.GetId(), 0.55, CMix::NoColour, false);
        mix.AddSample(sand.GetId(), 0.4, CMix::NoColour, false);
        mix.AddFluid(1, 0.05, CMix::NoColour);
        mix.AddSieve(10);
        mix.AddSieve(20);
        mix.Save();
    }
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(local, KindMix, mix.GetId());
    auto* frame = new CEditMixFrame(std::move(document));
    frame->InitialUpdateFrame(false);
    frame->resize(1000, 700);
    return frame;
}

// The fluid, cost and pie-chart panes in their editors; an editor that
// does not dock a pane itself gets it here, and its notices from here (an
// editor tells only the panes it made).
template <class Pane>
void DockPane(CEditItemFrame& frame, Qt::DockWidgetArea area, QList<QObject*>& docked)
{
    if (!frame.findChild<Pane*>()) {
        auto* pane = new Pane(&frame);
        frame.addDockWidget(area, pane);
        docked.append(pane);
    }
}

// An editor, not shown yet, of a wet sample, of a mix of it, a sand and
// bitumen, or of the specification both are compared against (chosen).
CEditItemFrame* OpenPanesEditor(uint8_t local, uint8_t kind)
{
    CSpec spec(local, 0, true);
    spec.SetName(QStringLiteral("Wearing course"));
    spec.AddSieve(10, 0.3, 0.05);
    spec.AddSieve(20, 0.9, 0.6);
    spec.AddFluid(1, 0.08, -1.0, CSpec::PercentOfTotal);
    spec.AddFluid(2, 0.065, 0.045, CSpec::PercentOfSolids);
    spec.Save();
    CSample wet(local, 0, true);
    wet.SetName(QStringLiteral("Pit 4 wet"));
    wet.SetGrossMass(1000.0);
    wet.AddFluid(1, 60.0, CSample::NoColour);
    wet.AddSieve(30, 180.0);
    wet.AddSieve(20, 420.0);
    wet.AddSieve(10, 250.0);
    wet.AddSpec(spec.GetId());
    wet.Save();
    CSample sand(local, 0, true);
    sand.SetName(QStringLiteral("Dune sand"));
    sand.SetGrossMass(1000.0);
    sand.AddSieve(20, 60.0);
    sand.AddSieve(10, 700.0);
    sand.SetCost(12.5);
    sand.Save();
    CMix mix(local, 0, true);
    mix.SetName(QStringLiteral("Wearing course blend"));
    mix.AddSample(wet.GetId(), 0.6, CMix::NoColour, false);
    mix.AddSample(sand.GetId(), 0.35, CMix::NoColour, false);
    mix.AddFluid(2, 0.05, CMix::NoColour);
    mix.AddSieve(10);
    mix.AddSieve(20);
    mix.AddSieve(30);
    mix.AddSpec(spec.GetId());
    mix.Save();

    auto document = std::make_unique<CItemDocument>();
    CEditItemFrame* frame = nullptr;
    QList<QObject*> docked;
    if (kind == KindSample) {
        document->SetItemRef(local, KindSample, wet.GetId());
        frame = new CEditSampleFrame(std::move(document));
        DockPane<CSizeDockOthersSampleBar>(*frame, Qt::RightDockWidgetArea, docked);
        DockPane<CSizeDockPie>(*frame, Qt::RightDockWidgetArea, docked);
    } else if (kind == KindMix) {
        document->SetItemRef(local, KindMix, mix.GetId());
        frame = new CEditMixFrame(std::move(document));
        DockPane<CSizeDockOthersMix>(*frame, Qt::RightDockWidgetArea, docked);
        DockPane<CSizeDockCosts>(*frame, Qt::RightDockWidgetArea, docked);
        DockPane<CSizeDockPie>(*frame, Qt::RightDockWidgetArea, docked);
    } else {
        document->SetItemRef(local, KindSpec, spec.GetId());
        frame = new CEditSpecFrame(std::move(document));
        DockPane<CSizeDockOthersSpec>(*frame, Qt::RightDockWidgetArea, docked);
    }
    frame->InitialUpdateFrame(false);
    frame->resize(1100, 800);
    // The specification chosen as the user chooses it.
    if (CAutoWidthCombo* combo = frame->GetSpecCombo(); combo && combo->count() > 1) {
        combo->setCurrentIndex(1);
        emit combo->activated(1);
    }
    for (QObject* pane : docked) {
        CKivNotice select(QEvent::Type(WM_KIV_SELECTSPEC), 0, kind == KindSpec ? -1 : 0);
        QCoreApplication::sendEvent(pane, &select);
        CKivNotice refresh(QEvent::Type(WM_KIV_REFRESHVIEWS), 0, 0);
        QCoreApplication::sendEvent(pane, &refresh);
    }
    return frame;
}

// A laboratory's mix at 1400 x 900, not shown yet, with no layout stored:
// ten samples (one wet, each with a cost) over six sieves of 38.1 mm to
// 75 um, its specification of those sieves and a water limit chosen.
CEditMixFrame* OpenTenConstituentMix(uint8_t local)
{
    const int32_t sieves[] = { 44, 41, 37, 32, 23, 8 };
    CSpec limits(local, 0, true);
    limits.SetName(QStringLiteral("Combined 20mm concrete"));
    const double upper[] = { 1.0, 1.0, 0.8, 0.55, 0.3, 0.05 };
    const double lower[] = { 1.0, 0.9, 0.5, 0.3, 0.12, 0.0 };
    for (int k = 0; k < 6; ++k)
        limits.AddSieve(sieves[k], upper[k], lower[k]);
    limits.AddFluid(1, 0.06, 0.02, CSpec::PercentOfTotal);
    limits.Save();
    struct Stone
    {
        const char* name;
        double cost;
        double retained[6];
    };
    const Stone stones[] = {
        { "Crushed rock 20mm", 24.5, { 0, 80, 620, 280, 15, 3 } },
        { "Crushed rock 14mm", 25.0, { 0, 0, 410, 520, 50, 10 } },
        { "Crushed rock 10mm", 25.5, { 0, 0, 90, 780, 100, 15 } },
        { "Pea gravel 6mm", 19.0, { 0, 0, 0, 520, 420, 30 } },
        { "Coarse sand 0/4", 16.5, { 0, 0, 0, 60, 540, 300 } },
        { "Concrete sand 0/2", 15.0, { 0, 0, 0, 10, 320, 560 } },
        { "Dune sand", 12.5, { 0, 0, 0, 0, 60, 860 } },
        { "Crusher dust 0/5", 9.5, { 0, 0, 0, 80, 360, 320 } },
        { "Fly ash filler", 42.0, { 0, 0, 0, 0, 0, 80 } },
        { "Limestone flour", 38.0, { 0, 0, 0, 0, 0, 150 } },
    };
    CMix mix(local, 0, true);
    mix.SetName(QStringLiteral("Combined 20mm concrete mix"));
    for (const Stone& stone : stones) {
        CSample sample(local, 0, true);
        sample.SetName(QString::fromLatin1(stone.name));
        sample.SetGrossMass(1000.0);
        sample.SetCost(stone.cost);
        if (stone.cost < 13.0)
            sample.AddFluid(1, 45.0, CSample::NoColour);
        for (int k = 0; k < 6; ++k)
            sample.AddSieve(sieves[k], stone.retained[k]);
        sample.Save();
        mix.AddSample(sample.GetId(), 0.1, CMix::NoColour, false);
    }
    for (const int32_t sieve : sieves)
        mix.AddSieve(sieve);
    mix.AddSpec(limits.GetId());
    mix.Save();
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(local, KindMix, mix.GetId());
    auto* frame = new CEditMixFrame(std::move(document));
    frame->resize(1400, 900);
    frame->InitialUpdateFrame(false);
    if (CAutoWidthCombo* combo = frame->GetSpecCombo(); combo && combo->count() > 1) {
        combo->setCurrentIndex(1);
        emit combo->activated(1);
    }
    return frame;
}

// The same editor showing its item's print preview; a sample or a mix
// compared with its specification, so the page has its line and envelope.
QWidget* OpenPrintPreview(uint8_t local, uint8_t kind)
{
    CEditItemFrame* frame = OpenPanesEditor(local, kind);
    if (kind != KindSpec)
        frame->SelectSpecEntry(1);
    frame->Printing().OnFilePrintPreview();
    return frame;
}

// An editor, not shown yet, of a stored item; a sample compares with its
// first specification.
template <class Frame>
Frame* OpenEditor(uint8_t local, uint8_t kind, int32_t id, QSize size = QSize(1000, 700))
{
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(local, kind, id);
    auto* frame = new Frame(std::move(document));
    frame->resize(size);
    frame->InitialUpdateFrame(false);
    if (kind == KindSample)
        frame->SelectSpecEntry(1);
    return frame;
}

// A dark desktop palette for the pictures that show one.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(55, 55, 58));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(40, 110, 200));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/shots");
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "kivshots: cannot make %s\n", qPrintable(dir));
        return 1;
    }
    // The shots' own class registry (their HOME is their own) learns the
    // grading plot that was just built.
    HRESULT registered = E_FAIL;
    QString loadError;
    if (const CInprocServer* plot = CInprocServer::Load(QStringLiteral(TESSAPLOT_LIBRARY), &registered, &loadError))
        plot->RegisterServer();
    CKivApp app({ QStringLiteral("-nologo") });
    // Pictures never ask a real update server: this port is closed, so the
    // update dialog shows its failure.
    CProfile::WriteString(QStringLiteral("Settings"), QStringLiteral("UpdateServer"),
                          QStringLiteral("http://127.0.0.1:9"));
    if (!app.InitInstance())
        return 1;
    // The local source connects through the tree (which gives it its
    // schema and standard rows), and the explorer shows its sieves.
    const uint8_t local = app.GetDataSources().GetLocalIndex();
    CLeftView* tree = app.GetMainFrame()->GetLeftView();
    if (tree->ConnectDataSource(local))
        tree->SelectNode(local, 5, 0);

    // The items the editors' dialogs are opened on: a sample of 1000 with
    // 200 of the first fluid and two sieves, a specification of one sieve
    // and one fluid.
    CSample sample(local, 0, true);
    sample.SetName(QStringLiteral("Pit 4"));
    sample.SetGrossMass(1000.0);
    sample.AddFluid(1, 200.0, CSample::NoColour);
    sample.AddSieve(10, 120.0);
    sample.AddSieve(20, 240.0);
    CSpec spec(local, 0, true);
    spec.SetName(QStringLiteral("Base course"));
    spec.AddSieve(20, 0.9, 0.6);
    spec.AddFluid(1, 0.08, 0.04, CSpec::OtherSpecType(0));
    // The stored items the add and choose dialogs list: loose samples, a
    // folder "Quarry" with one, two mixes, a specification.
    const auto store = [local](CSample& item, const char* name, double gross) {
        item.SetName(QString::fromLatin1(name));
        item.SetGrossMass(gross);
        item.AddSieve(10, gross / 4);
        item.Save();
        return item.GetId();
    };
    CSample pit4(local, 0, true), pit5(local, 0, true), quarry1(local, 0, true);
    const int32_t pit4Id = store(pit4, "Pit 4", 1000.0);
    store(pit5, "Pit 5", 1200.0);
    store(quarry1, "Quarry face 1", 900.0);
    // A long name, which every list shows whole.
    CSample fineSand(local, 0, true);
    store(fineSand, "Concrete sand (fine aggregate)", 1000.0);
    CItemGroup quarry(local, KindSample, 4);
    quarry.SetName(QStringLiteral("Quarry"));
    quarry.Save();
    app.GetDataSources().SetItemGroup(local, KindSample, 4, quarry1.GetId());
    CMix blend(local, 0, true);
    blend.SetName(QStringLiteral("Base course blend"));
    blend.AddSample(pit4Id, 0.6, 0x3050C0, false);
    blend.AddFluid(1, 0.0, 0xC05030);
    blend.AddSieve(10);
    blend.Save();
    CMix subBase(local, 0, true);
    subBase.SetName(QStringLiteral("Sub-base blend"));
    subBase.AddSample(pit5.GetId(), 1.0, 0x30C050, false);
    subBase.Save();
    spec.Save();
    // The sample the sample editor's picture shows, compared with spec.
    CSample editedSample(local, 0, true);
    editedSample.SetName(QStringLiteral("Pit 4 crushed"));
    editedSample.SetGrossMass(1000.0);
    editedSample.AddFluid(1, 60.0, CSample::NoColour);
    editedSample.AddSieve(10, 90.0);
    editedSample.AddSieve(20, 310.0);
    editedSample.AddSieve(30, 380.0);
    editedSample.SetCost(12.5);
    editedSample.AddSpec(spec.GetId());
    editedSample.Save();
    // A list dialog with its first item entry chosen, as before Add.
    const auto picked = [](CAddItemsDlg* dialog) -> QWidget* {
        dialog->show();
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("availableList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() > 0) {
                list->setCurrentItem(list->topLevelItem(i));
                break;
            }
        return dialog;
    };
    const auto choose = [](CChooseItemsDlg* dialog, CItem& item) -> QWidget* {
        dialog->SetItem(&item);
        return dialog;
    };
    // An add dialog as the user sees it once an entry is chosen.
    const auto chosen = [](QWidget* dialog) {
        dialog->findChild<QComboBox*>()->setCurrentIndex(0);
        return dialog;
    };

    const Shot shots[] = {
        { "explorer", [](CKivApp& a) -> QWidget* { return a.GetMainFrame(); } },
        { "sieve", [local](CKivApp& a) -> QWidget* {
             auto* dialog = new CEditSieveDlg(a.GetDataSources(), CPrompter::Get());
             CSieve sieve(local, 0, true);
             sieve.SetMetricName(QStringLiteral("75µm"));
             sieve.SetMeshName(QStringLiteral("#200"));
             sieve.SetSize(0.075);
             dialog->Init(sieve);
             return dialog;
         } },
        { "fluid", [local](CKivApp&) -> QWidget* {
             auto* dialog = new CEditOtherDlg(CPrompter::Get());
             COther fluid(local, 0, true);
             fluid.SetName(QStringLiteral("Bitumen 70/100"));
             fluid.SetCost(412.5);
             dialog->Init(fluid);
             return dialog;
         } },
        { "editinitialmass", [](CKivApp&) -> QWidget* {
             auto* dialog = new CEditGrossMassDlg(CPrompter::Get());
             dialog->m_dMass = 1000.0;
             return dialog;
         } },
        { "editmassretained", [](CKivApp&) -> QWidget* {
             auto* dialog = new CEditMassRetDlg(CPrompter::Get());
             dialog->m_dMass = 120.0;
             return dialog;
         } },
        { "editfluidcontent", [](CKivApp&) -> QWidget* {
             auto* dialog = new CEditItemContentDlg(CPrompter::Get());
             dialog->SetMasses(nullptr, 200.0, 800.0);
             return dialog;
         } },
        { "editfluidpercentage", [](CKivApp&) -> QWidget* {
             auto* dialog = new CEditOtherPercDlg(CPrompter::Get());
             dialog->m_fPercent = 4.5f;
             return dialog;
         } },
        { "editsievedata", [](CKivApp&) -> QWidget* {
             auto* dialog = new CEditPresievedSieveDlg(CPrompter::Get());
             dialog->m_fTotal = 88.0f;
             dialog->m_fPassing = 76.0f;
             dialog->m_fRetained = 12.0f;
             return dialog;
         } },
        { "editsievespec", [&spec](CKivApp&) -> QWidget* {
             auto* dialog = new CEditSieveSpecDlg(CPrompter::Get());
             dialog->SetLimits(spec, 0);
             return dialog;
         } },
        { "editfluidspec", [](CKivApp&) -> QWidget* {
             auto* dialog = new CEditOtherSpecDlg(CPrompter::Get());
             dialog->m_nLimitType = 0;
             dialog->m_nBasis = 1;
             dialog->m_fMin = 4.0f;
             dialog->m_fMax = 8.0f;
             return dialog;
         } },
        { "addfluidwithmass", [&sample, chosen](CKivApp&) -> QWidget* {
             auto* dialog = new CAddOtherDlgWithMass(CPrompter::Get());
             dialog->SetSample(&sample);
             return chosen(dialog);
         } },
        { "addsievewithmass", [&sample, local, chosen](CKivApp&) -> QWidget* {
             auto* dialog = new CAddSieveWithMassDlg(CPrompter::Get());
             dialog->SetSieves(local, sample.GetSieves());
             return chosen(dialog);
         } },
        { "addsievespec", [&spec, chosen](CKivApp&) -> QWidget* {
             auto* dialog = new CAddSieveSpecDlg(CPrompter::Get());
             dialog->SetSpec(&spec);
             return chosen(dialog);
         } },
        { "addfluidspec", [&spec, chosen](CKivApp&) -> QWidget* {
             auto* dialog = new CAddOtherSpecDlg(CPrompter::Get());
             dialog->SetSpec(&spec);
             return chosen(dialog);
         } },
        { "choosefields", [&sample](CKivApp&) -> QWidget* {
             auto* dialog = new CManageFieldsDlg;
             dialog->SetItem(&sample);
             return dialog;
         } },
        { "addsample", [&blend, picked](CKivApp&) -> QWidget* {
             auto* dialog = new CAddSampleDlg;
             dialog->SetItem(&blend);
             return picked(dialog);
         } },
        { "addmix", [&blend, picked](CKivApp&) -> QWidget* {
             auto* dialog = new CAddMixDlg;
             dialog->SetItem(&blend);
             return picked(dialog);
         } },
        { "addfluid", [&blend, picked](CKivApp&) -> QWidget* {
             auto* dialog = new CAddOtherDlg;
             dialog->SetItem(&blend);
             return picked(dialog);
         } },
        { "addsieve", [&blend, picked](CKivApp&) -> QWidget* {
             auto* dialog = new CAddSieveDlg;
             dialog->SetItem(&blend);
             return picked(dialog);
         } },
        { "addspec", [&blend, picked](CKivApp&) -> QWidget* {
             auto* dialog = new CAddSpecDlg;
             dialog->SetItem(&blend);
             return picked(dialog);
         } },
        { "choosefluids", [&spec, choose](CKivApp&) { return choose(new CManageFluidsDlg, spec); } },
        { "choosesieves", [&blend, choose](CKivApp&) { return choose(new CManageSievesDlg, blend); } },
        { "choosespecs", [&pit4, choose](CKivApp&) { return choose(new CManageSpecsDlg, pit4); } },
        { "choosesamples", [&blend, choose](CKivApp&) { return choose(new CManageSamplesDlg, blend); } },
        { "choosemixes", [&blend, choose](CKivApp&) { return choose(new CManageMixesDlg, blend); } },
        // First of the mix editors, so no layout is stored yet.
        { "mixeditor-1400x900", [local](CKivApp&) -> QWidget* { return OpenTenConstituentMix(local); } },
        { "mixeditor", [local](CKivApp&) -> QWidget* {
             // All five panes, the specification chosen, the constituents' columns shown.
             auto* frame = static_cast<CEditMixFrame*>(OpenPanesEditor(local, KindMix));
             if (!frame->GetGridBar()->GetShowConstit())
                 frame->OnShowConstituents();
             return frame;
         } },
        { "mixeditor-dark", [local](CKivApp&) -> QWidget* {
             QWidget* frame = OpenPanesEditor(local, KindMix);
             frame->setPalette(DarkPalette());
             return frame;
         } },
        { "sampleeditor-panes",
          [local](CKivApp&) -> QWidget* { return OpenPanesEditor(local, KindSample); } },
        { "mixeditor-panes",
          [local](CKivApp&) -> QWidget* { return OpenPanesEditor(local, KindMix); } },
        { "speceditor-panes",
          [local](CKivApp&) -> QWidget* { return OpenPanesEditor(local, KindSpec); } },
        { "samplepreview", [local](CKivApp&) { return OpenPrintPreview(local, KindSample); } },
        { "mixpreview", [local](CKivApp&) { return OpenPrintPreview(local, KindMix); } },
        { "specpreview", [local](CKivApp&) { return OpenPrintPreview(local, KindSpec); } },
        // The sample editor as wide as the screen, as it opens maximized:
        // its three panes share the bottom row.
        { "sampleeditor", [local, &editedSample](CKivApp&) -> QWidget* {
             return OpenEditor<CEditSampleFrame>(local, KindSample, editedSample.GetId(),
                                                 QSize(1280, 860));
         } },
        { "sampleeditor-dark", [local, &editedSample](CKivApp&) -> QWidget* {
             QWidget* frame = OpenEditor<CEditSampleFrame>(local, KindSample,
                                                           editedSample.GetId(), QSize(1280, 860));
             frame->setPalette(DarkPalette());
             return frame;
         } },
        { "speceditor", [local, &spec](CKivApp&) -> QWidget* {
             return OpenEditor<CEditSpecFrame>(local, KindSpec, spec.GetId());
         } },
        { "mixfit", [local](CKivApp&) -> QWidget* {
             // The editor goes with its dialog.
             CEditMixFrame* editor = OpenMixEditor(local);
             auto* dialog = new CMixFitDlg(*editor, editor);
             QObject::connect(dialog, &QObject::destroyed, editor, &QObject::deleteLater);
             return dialog;
         } },
        { "mixeditor-closing-after-fit", [local](CKivApp&) -> QWidget* {
             // As a road that closes the editor leaves it until the fit has
             // stopped: the status bar says so.
             CEditMixFrame* editor = OpenMixEditor(local);
             editor->StopWork();
             return editor;
         } },
        { "preferences", [](CKivApp&) -> QWidget* { return new CPrefsSheet(CPrompter::Get()); } },
        { "newdatasource", [](CKivApp&) { return NewDataSourceFor(QStringLiteral("SQLite3")); } },
        { "newdatasource-server", [](CKivApp&) { return NewDataSourceFor(QStringLiteral("PostgreSQL Unicode")); } },
        { "about", [](CKivApp&) -> QWidget* { return new CAboutDlg; } },
        { "splash", [](CKivApp&) -> QWidget* { return new CSplash(CSplash::kNoTimer, 0, {}); } },
        { "updateavailable",
          [](CKivApp&) -> QWidget* { return new CUpdateAvailableDlg(0x02000200u); } },
        { "updatecheck",
          [](CKivApp& a) -> QWidget* { return new CUpdateCheckDlg(a.GetUpdateCheck()); } },
    };
    // Every page of each wizard.
    using Sample = CWizNewSample;
    using Mix = CWizNewMix;
    using Spec = CWizNewSpec;
    const std::pair<const char*, std::function<QWidget*()>> wizardPages[] = {
        { "wizard-sample", [local] { return WizardAt<Sample>(local, Sample::First); } },
        { "wizard-sample-specs", [local] { return WizardAt<Sample>(local, Sample::Specs); } },
        { "wizard-sample-sieves", [local] { return WizardAt<Sample>(local, Sample::Sieves); } },
        { "wizard-sample-fluids", [local] { return WizardAt<Sample>(local, Sample::Others); } },
        { "wizard-sample-fields", [local] { return WizardAt<Sample>(local, Sample::Fields); } },
        { "wizard-sample-name", [local] { return WizardAt<Sample>(local, Sample::InitialDetails); } },
        { "wizard-sample-entry", [local] { return WizardAt<Sample>(local, Sample::DEChoose); } },
        { "wizard-sample-initial-mass", [local] { return WizardAt<Sample>(local, Sample::DEMGross); } },
        { "wizard-sample-fluid-mass", [local] { return WizardAt<Sample>(local, Sample::DEMOther); } },
        { "wizard-sample-sieve-mass", [local] { return WizardAt<Sample>(local, Sample::DEMSieve); } },
        { "wizard-sample-fluid-percentage", [local] { return WizardAt<Sample>(local, Sample::DEPOther); } },
        { "wizard-sample-sieve-percentage", [local] { return WizardAt<Sample>(local, Sample::DEPSieve); } },
        { "wizard-sample-completion", [local] { return WizardAt<Sample>(local, Sample::Last); } },
        { "wizard-mix", [local] { return WizardAt<Mix>(local, Mix::First); } },
        { "wizard-mix-samples", [local] { return WizardAt<Mix>(local, Mix::Samples); } },
        { "wizard-mix-fluids", [local] { return WizardAt<Mix>(local, Mix::Fluids); } },
        { "wizard-mix-mixes", [local] { return WizardAt<Mix>(local, Mix::Mixes); } },
        { "wizard-mix-specs", [local] { return WizardAt<Mix>(local, Mix::Specs); } },
        { "wizard-mix-sieves", [local] { return WizardAt<Mix>(local, Mix::Sieves); } },
        { "wizard-mix-fields", [local] { return WizardAt<Mix>(local, Mix::Fields); } },
        { "wizard-mix-name", [local] { return WizardAt<Mix>(local, Mix::InitialDetails); } },
        { "wizard-mix-completion", [local] { return WizardAt<Mix>(local, Mix::Last); } },
        { "wizard-spec", [local] { return WizardAt<Spec>(local, Spec::First); } },
        { "wizard-spec-sieves", [local] { return WizardAt<Spec>(local, Spec::Sieves); } },
        { "wizard-spec-fluids", [local] { return WizardAt<Spec>(local, Spec::Others); } },
        { "wizard-spec-fields", [local] { return WizardAt<Spec>(local, Spec::Fields); } },
        { "wizard-spec-name", [local] { return WizardAt<Spec>(local, Spec::InitialDetails); } },
        { "wizard-spec-completion", [local] { return WizardAt<Spec>(local, Spec::Last); } },
    };
    bool ok = true;
    // Every window at the desktop's font, and again ("-large") at a font 1.5
    // times larger, as a desktop with a larger font shows it.
    const QFont desktop = QApplication::font();
    for (const auto& [suffix, scale] : { std::pair{ "", 1.0 }, std::pair{ "-large", 1.5 } }) {
        QFont font = desktop;
        font.setPointSizeF(desktop.pointSizeF() * scale);
        QApplication::setFont(font);
        const auto named = [suffix = QString::fromLatin1(suffix)](const char* name) {
            return QString::fromLatin1(name) + suffix;
        };
        for (const Shot& shot : shots) {
            QWidget* window = shot.open(app);
            ok = Save(window, dir, named(shot.name)) && ok;
            if (window != app.GetMainFrame())
                delete window;
        }
        for (const auto& [name, open] : wizardPages) {
            const std::unique_ptr<QWidget> wizard(open());
            ok = Save(wizard.get(), dir, named(name)) && ok;
        }
        // The password question and the refusals exist only while they are
        // asked or told: their pictures are taken from inside the asking.
        const std::pair<const char*, std::function<void()>> asked[] = {
            { "password",
              [] {
                  QString password;
                  CPrompter::Get().GetPassword(CStringTable::Format(61718, { QStringLiteral("Lab server") }),
                                               &password);
              } },
            { "refused-fluid-share",
              [] { CPrompter::Get().MessageBox(CStringTable::Load(61540), CPrompter::OK, CPrompter::Warning); } },
        };
        for (const auto& [name, ask] : asked) {
            const CDialogRunner::Handler modal = CDialogRunner::SetHandler([&, shot = name](QDialog& dialog) {
                ok = Save(&dialog, dir, named(shot)) && ok;
                return int(QDialog::Rejected);
            });
            ask();
            CDialogRunner::SetHandler(modal);
        }
        // A source the user disconnected while its samples were listed
        // shows none of its items; connected again for the next round.
        CLeftView* tree = app.GetMainFrame()->GetLeftView();
        tree->SelectNode(local, KindSample, 0);
        tree->DisconnectDataSource(local);
        ok = Save(app.GetMainFrame(), dir, named("explorer-disconnected")) && ok;
        if (tree->ConnectDataSource(local))
            tree->SelectNode(local, 5, 0);
    }
    QApplication::setFont(desktop);
    app.ExitInstance();
    return ok ? 0 : 1;
}
