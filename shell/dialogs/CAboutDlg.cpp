/*
 * Builds the whole dialog in its constructor: an icon beside a column of labels, links and system
 * facts, with the button row beneath. NewLabel gives each text its object name and help, and
 * NewLink builds on it to make a clickable address. Memory and free space are read once, while the
 * dialog is built, and are not refreshed while it is open.
 */
#include "shell/dialogs/CAboutDlg.h"

#include "db/CLocalDataSource.h"
#include "platform/CPrompter.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CHelpViewer.h"
#include "res/StringTable.h"
#include "shell/CSystemInfo.h"
#include "shell/OpenURL.h"
#include "platform/ProgramVersion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// OpenURL's answers above this handed the address on.
constexpr int kHandedOn = 32;
constexpr unsigned kNoProgramFor = 35905;

constexpr unsigned kVersionHelp = 50009;
constexpr unsigned kCloseHelp = 50016;
constexpr unsigned kMemoryHelp = 50017;
constexpr unsigned kDiskHelp = 50018;

// The label is made without a parent; the layout it is added to hands it to the widget on which
// that layout is installed.
QLabel* NewLabel(const QString& text, const char* name, const QString& whatsThis)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setWhatsThis(whatsThis);
    return label;
}

// An underlined link that opens its address through the program's own
// address check.
QLabel* NewLink(const QString& caption, const QString& address, const char* name,
                const QString& whatsThis)
{
    // Both values go into one arg call, so a "%2" inside the address is not taken for a place
    // marker. Escaping keeps a quote or an ampersand in the address from ending the href
    // attribute.
    QLabel* link = NewLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(address.toHtmlEscaped(), caption.toHtmlEscaped()),
                            name, whatsThis);
    link->setTextFormat(Qt::RichText);
    // With the keyboard flag the link can also be reached and followed without a mouse. QLabel's
    // own opening of external links stays off, so a click arrives as linkActivated.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setToolTip(address);
    QObject::connect(link, &QLabel::linkActivated, [](const QString& url) {
        // An answer of exactly 32 still counts as a failure and shows the message; 33 does not.
        if (OpenURL(url) <= kHandedOn)
            CPrompter::Get().MessageBox(CStringTable::Format(kNoProgramFor, { url }), CPrompter::OK,
                                        CPrompter::Information);
    });
    return link;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent, const QString& dataFolder)
    : QDialog(parent)
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + 100);
    setWindowTitle(tr("About Kiv"));
    // Asks for the title bar's question mark button, which starts the mode that the What's This
    // texts below answer.
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);

    QString version;
    FormatProgramVersion(version, 4);
    auto* text = new QVBoxLayout;
    QLabel* name = NewLabel(QStringLiteral("Kiv v") + version, "versionLabel",
                            CStringTable::Load(kVersionHelp));
    // font() gives a read-only reference, so a copy is made bold and set back.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    text->addWidget(name);
    text->addWidget(NewLabel(QStringLiteral(KIV_MAKER_NOTICE), "makerLabel", {}));
    text->addWidget(NewLink(QStringLiteral(KIV_MAIL_CAPTION), QStringLiteral(KIV_MAIL_ADDRESS),
                            "mailLink", QStringLiteral(KIV_MAIL_HELP)));
    text->addWidget(NewLink(QStringLiteral(KIV_WEB_CAPTION), QStringLiteral(KIV_WEB_ADDRESS),
                            "webLink", QStringLiteral(KIV_WEB_HELP)));
    QLabel* legal = NewLabel(QStringLiteral(KIV_LEGAL_NOTICE), "legalLabel", {});
    // Wrapping keeps a long notice from stretching the dialog to the length of its text.
    legal->setWordWrap(true);
    text->addWidget(legal);

    // DatabasePath names a file, so its folder is taken; a folder given by the caller is used as
    // it is.
    const QString folder = dataFolder.isEmpty()
        ? QFileInfo(CLocalDataSource::DatabasePath()).absolutePath()
        : dataFolder;
    auto* system = new QGroupBox(tr("System Info"));
    auto* facts = new QFormLayout(system);
    facts->addRow(tr("Physical Memory:"), NewLabel(CSystemInfo::PhysicalMemoryText(),
                                                   "memoryLabel", CStringTable::Load(kMemoryHelp)));
    facts->addRow(tr("Disk Space:"), NewLabel(CSystemInfo::FreeSpaceText(folder), "diskLabel",
                                              CStringTable::Load(kDiskHelp)));
    text->addWidget(system);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // Aligned to the top, the icon stays beside the program's name instead of being centred
    // against the whole column.
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    QDialogButtonBox* buttons = CDialogData::NewButtonBox(this, QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setWhatsThis(CStringTable::Load(kCloseHelp));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog keeps to the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
