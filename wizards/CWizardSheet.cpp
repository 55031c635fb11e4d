#include "wizards/CWizardSheet.h"

#include "model/CItem.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CScreenFit.h"
#include "platform/ui/FocusFirstField.h"
#include "platform/ui/IsHighColourDisplay.h"
#include "wizards/CWizardPage.h"
#include "wizards/CWizardPictures.h"

#include <QAbstractButton>
#include <QScreen>

#include <utility>

namespace {

// Back (a button of the sheet's own in Back's place), Next, Finish, Cancel.
QList<QWizard::WizardButton> ButtonLayout()
{
    return { QWizard::Stretch, QWizard::CustomButton1, QWizard::NextButton, QWizard::FinishButton,
             QWizard::CancelButton };
}

// The window the wizard needs round each of its pages at pageSize: a page
// under the header and one beside the watermark take different room round
// them (the header's height grows with its subtitle's lines). Measured on a
// wizard of the same style, buttons and pictures that is never shown.
QSize LargestWindow(const QWizard& wizard, const QSize& pageSize)
{
    QWizard probe;
    probe.setFont(wizard.font());
    probe.setWizardStyle(wizard.wizardStyle());
    probe.setOptions(wizard.options());
    probe.setButtonText(QWizard::CustomButton1, wizard.buttonText(QWizard::CustomButton1));
    probe.setButtonText(QWizard::NextButton, wizard.buttonText(QWizard::NextButton));
    probe.setButtonLayout(ButtonLayout());
    probe.setPixmap(QWizard::LogoPixmap, wizard.pixmap(QWizard::LogoPixmap));
    for (int id : wizard.pageIds()) {
        const QWizardPage* real = wizard.page(id);
        auto* page = new QWizardPage;
        page->setTitle(real->title());
        page->setSubTitle(real->subTitle());
        page->setPixmap(QWizard::WatermarkPixmap, real->pixmap(QWizard::WatermarkPixmap));
        page->setMinimumSize(pageSize);
        probe.setPage(id, page);
    }
    QSize largest;
    for (int id : wizard.pageIds()) {
        probe.setStartId(id);
        probe.restart();
        largest = largest.expandedTo(probe.minimumSize()).expandedTo(probe.sizeHint());
    }
    return largest;
}

} // namespace

CWizardSheet::CWizardSheet(const QString& caption, uint8_t kind, unsigned helpResource, QWidget* parent)
    : QWizard(parent)
{
    setObjectName(QStringLiteral("creationWizard"));
    setWindowTitle(caption);
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + helpResource);
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, QWizard::buttonText(QWizard::BackButton));
    // N belongs to the name pages' "Name:", so Next takes E.
    setButtonText(QWizard::NextButton, QStringLiteral("N&ext >"));
    setButtonLayout(ButtonLayout());
    button(QWizard::CustomButton1)->setObjectName(QStringLiteral("backButton"));
    button(QWizard::NextButton)->setObjectName(QStringLiteral("nextButton"));
    button(QWizard::FinishButton)->setObjectName(QStringLiteral("finishButton"));
    button(QWizard::CancelButton)->setObjectName(QStringLiteral("cancelButton"));
    setPixmap(QWizard::LogoPixmap, CWizardPictures::Header(kind, IsHighColourDisplay()));
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1)
            OnBack();
    });
    connect(this, &QWizard::currentIdChanged, this, &CWizardSheet::OnPageShown);
}

CWizardSheet::~CWizardSheet() = default;

void CWizardSheet::CreateItem(uint8_t ds)
{
    m_pItem.reset();
    m_pItem = NewItem(ds);
}

QAbstractButton* CWizardSheet::BackButton() const
{
    return button(QWizard::CustomButton1);
}

int CWizardSheet::AddPage(CWizardPage* page)
{
    const int id = m_nPages++;
    setPage(id, page);
    return id;
}

void CWizardSheet::setVisible(bool visible)
{
    if (visible && !std::exchange(m_bSized, true))
        TakeLargestPageSize();
    QWizard::setVisible(visible);
}

void CWizardSheet::TakeLargestPageSize()
{
    // A wizard grows to the largest page it has shown and never shrinks, so
    // Back and Next would move under the mouse: every page asks for the room
    // of the largest, and the wizard keeps one size from its first page to
    // its last.
    // What the screen leaves the pages: less the frame the window will get
    // and the room the window takes round a page (its margins, header or
    // watermark), measured round a page larger than any.
    constexpr QSize kLarge(2000, 2000);
    const QSize screenRoom = screen()->availableGeometry().size().shrunkBy(CScreenFit::LikelyFrameOf(*this));
    const QSize aroundPage = LargestWindow(*this, kLarge) - kLarge;
    const QSize room = screenRoom - aroundPage;
    for (int id : pageIds())
        if (auto* shown = qobject_cast<CWizardPage*>(page(id)))
            shown->ReserveRoom(aroundPage.width());
    QSize largest;
    QSize least;
    for (int id : pageIds()) {
        const QWizardPage* shown = page(id);
        largest = largest.expandedTo(shown->sizeHint());
        least = least.expandedTo(shown->minimumSizeHint());
    }
    // Where the screen leaves the pages less, they take less, but never
    // less than a page needs: a text then wraps on more lines.
    largest = largest.boundedTo(room).expandedTo(least);
    for (int id : pageIds())
        page(id)->setMinimumSize(largest);
    // And the window round them the room of the largest, header or
    // watermark: a minimum of its own, which the wizard then keeps.
    setMinimumSize(LargestWindow(*this, largest).expandedTo(minimumSize()));
}

void CWizardSheet::OnBack()
{
    auto* page = qobject_cast<CWizardPage*>(currentPage());
    if (page && page->StepBack())
        return;
    back();
}

void CWizardSheet::OnPageShown(int id)
{
    BackButton()->setEnabled(visitedIds().size() > 1);
    auto* page = qobject_cast<CWizardPage*>(this->page(id));
    if (!page)
        return;
    page->OnSetActive();
    // However the page was reached (Next, Return, Back), what the user types
    // goes into its first field.
    FocusFirstField(page);
}
