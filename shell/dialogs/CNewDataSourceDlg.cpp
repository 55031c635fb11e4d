/*
 * Collects what is needed to reach a database, either through a configured DSN or through a driver
 * with a file or a server. The checked radio button and the chosen driver decide which rows show,
 * which name is proposed and when OK is enabled. OnSourceChanged brings all three up to date,
 * while edits in the fields go to ProposeName and UpdateOK directly. After OK the caller gets the
 * result from GetDataSourceInfo, which reads the same controls.
 */
#include "shell/dialogs/CNewDataSourceDlg.h"

#include "db/CConnectString.h"
#include "db/CDriverManager.h"
#include "platform/CPrompter.h"
#include "platform/StartingFolder.h"
#include "platform/ui/CButtonReturnKey.h"
#include "platform/ui/TabOrder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Two semicolons separate the filters, as in Qt's file dialogs.
const QString kFileFilter = QStringLiteral("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)");

// The room a file's name takes after its folder, in average characters.
constexpr int kFileNameChars = 24;

QLineEdit* MakeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

CNewDataSourceDlg::CNewDataSourceDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("newDataSourceDialog"));
    setWindowTitle(QStringLiteral("New Datasource"));

    m_dsnChoice = new QRadioButton(QStringLiteral("&Configured datasource (DSN):"), this);
    m_dsnChoice->setObjectName(QStringLiteral("dsnChoice"));
    m_dsnCombo = new QComboBox(this);
    m_dsnCombo->setObjectName(QStringLiteral("dsnCombo"));
    // The entry shows the description as well, but its data is the bare DSN; the rest of the class
    // reads the data and not the shown text.
    for (const CDriverManager::Entry& dsn : CDriverManager::GetDataSourceNames())
        m_dsnCombo->addItem(QStringLiteral("%1 (%2)").arg(dsn.name, dsn.description), dsn.name);

    m_driverChoice = new QRadioButton(QStringLiteral("D&river:"), this);
    m_driverChoice->setObjectName(QStringLiteral("driverChoice"));
    m_driverCombo = new QComboBox(this);
    m_driverCombo->setObjectName(QStringLiteral("driverCombo"));
    const QList<CDriverManager::Entry> drivers = CDriverManager::GetDriverEntries();
    for (const CDriverManager::Entry& driver : drivers)
        m_driverCombo->addItem(driver.name, driver.name);
    // A negative answer selects the first driver. With no drivers at all the combo stays without a
    // current entry, which UpdateOK checks.
    m_driverCombo->setCurrentIndex(std::max(0, CDriverManager::PreferredDriver(drivers)));

    m_nameEdit = MakeEdit(QStringLiteral("nameEdit"), this);
    m_fileEdit = MakeEdit(QStringLiteral("fileEdit"), this);
    auto* newFile = new QPushButton(QStringLiteral("N&ew..."), this);
    newFile->setObjectName(QStringLiteral("newFileButton"));
    auto* openFile = new QPushButton(QStringLiteral("&Open..."), this);
    openFile->setObjectName(QStringLiteral("openFileButton"));
    // Field and buttons share one widget, so the form can show or hide them as a single row.
    m_fileRow = new QWidget(this);
    auto* fileLayout = new QHBoxLayout(m_fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(m_fileEdit, 1);
    fileLayout->addWidget(newFile);
    fileLayout->addWidget(openFile);
    m_serverEdit = MakeEdit(QStringLiteral("serverEdit"), this);
    m_portEdit = MakeEdit(QStringLiteral("portEdit"), this);
    // The port may stay empty: UpdateOK does not ask for it, and GetDataSourceInfo then leaves it
    // out.
    m_portEdit->setValidator(new QIntValidator(1, 65535, m_portEdit));
    m_databaseEdit = MakeEdit(QStringLiteral("databaseEdit"), this);
    m_userEdit = MakeEdit(QStringLiteral("userEdit"), this);
    m_passwordEdit = MakeEdit(QStringLiteral("passwordEdit"), this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    auto* choices = new QFormLayout;
    choices->addRow(m_dsnChoice, m_dsnCombo);
    choices->addRow(m_driverChoice, m_driverCombo);
    m_form = new QFormLayout;
    // "File:" leads into the path, not into the row that holds its buttons.
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(m_fileEdit);
    m_form->addRow(fileLabel, m_fileRow);
    m_form->addRow(QStringLiteral("&Server:"), m_serverEdit);
    m_form->addRow(QStringLiteral("&Port:"), m_portEdit);
    m_form->addRow(QStringLiteral("Data&base:"), m_databaseEdit);
    m_form->addRow(QStringLiteral("&User:"), m_userEdit);
    m_form->addRow(QStringLiteral("Pass&word:"), m_passwordEdit);
    m_form->addRow(QStringLiteral("Display &name:"), m_nameEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    // Return in a field means OK, never "New..." or "Open...", which Return
    // presses only while it has the focus.
    m_okButton->setDefault(true);
    new CButtonReturnKey(newFile);
    new CButtonReturnKey(openFile);
    // Tab goes as the rows read, the display name last before the buttons.
    SetTabOrder({ m_dsnChoice, m_dsnCombo, m_driverChoice, m_driverCombo, m_fileEdit, newFile, openFile,
                  m_serverEdit, m_portEdit, m_databaseEdit, m_userEdit, m_passwordEdit, m_nameEdit, m_okButton,
                  buttons->button(QDialogButtonBox::Cancel) });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(m_form);
    // The rows of the chosen source stay together under the choices; the
    // room of the rows it does not have is left below them.
    layout->addStretch(1);
    layout->addWidget(buttons);
    // Has to run after the layout is complete and before OnSourceChanged at the end, since it
    // makes every row visible in order to measure them.
    KeepOneSize();

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Checking one button unchecks the other, so one switch can call the slot twice. The slot
    // works from the current state alone, and a second run changes nothing.
    for (QRadioButton* choice : { m_dsnChoice, m_driverChoice })
        connect(choice, &QRadioButton::toggled, this, &CNewDataSourceDlg::OnSourceChanged);
    for (QComboBox* combo : { m_dsnCombo, m_driverCombo })
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            // Picking an entry also chooses the source it belongs to. The call after it is needed
            // because a button that is already checked sends no toggled signal, although a change
            // of driver can still change the rows.
            if (combo == m_dsnCombo)
                m_dsnChoice->setChecked(true);
            else
                m_driverChoice->setChecked(true);
            OnSourceChanged();
        });
    connect(newFile, &QPushButton::clicked, this, [this] { OnChooseFile(true); });
    connect(openFile, &QPushButton::clicked, this, [this] { OnChooseFile(false); });
    // textEdited comes from the user's typing only, so the names ProposeName sets do not count as
    // edited.
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this] { m_bNameEdited = true; });
    // textChanged also covers text set by the program, such as a path from the file dialog or a
    // proposed name.
    for (QLineEdit* edit : { m_nameEdit, m_fileEdit, m_serverEdit, m_databaseEdit })
        connect(edit, &QLineEdit::textChanged, this, &CNewDataSourceDlg::UpdateOK);
    // A path set by OnChooseFile does not emit textEdited, so that method calls ProposeName
    // itself.
    for (QLineEdit* edit : { m_fileEdit, m_serverEdit, m_databaseEdit })
        connect(edit, &QLineEdit::textEdited, this, &CNewDataSourceDlg::ProposeName);

    (m_dsnCombo->count() > 0 ? m_dsnChoice : m_driverChoice)->setChecked(true);
    // With no DSN configured the driver is chosen at the start, and the DSN row cannot be used.
    m_dsnChoice->setEnabled(m_dsnCombo->count() > 0);
    m_dsnCombo->setEnabled(m_dsnCombo->count() > 0);
    OnSourceChanged();
}

// Gives the dialog one minimum size for all sources, so it does not jump when rows come and go.
// The user can still make it larger.
void CNewDataSourceDlg::KeepOneSize()
{
    // A file in the folder the file dialogs start in shows whole.
    const QFontMetrics metrics = m_fileEdit->fontMetrics();
    // A line edit's size hint is 17 times the width of "x" plus its borders, so the difference is
    // the borders alone: with an 8 pixel "x" and a hint of 146, 146 - 136 leaves 10.
    const int frame = m_fileEdit->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    // With a folder text of 200 pixels, an average character of 7 and borders of 10, this gives
    // 200 + 24 * 7 + 10 = 378.
    int fileRoom = metrics.horizontalAdvance(StartingFolder::Folder() + u'/')
                   + kFileNameChars * metrics.averageCharWidth() + frame;
    // Every row shown, the dialog takes the size that holds them all, and
    // keeps it whichever source is chosen.
    m_form->setRowVisible(m_fileRow, true);
    for (QLineEdit* edit : { m_serverEdit, m_portEdit, m_databaseEdit, m_userEdit, m_passwordEdit })
        m_form->setRowVisible(edit, true);
    m_fileEdit->setMinimumWidth(fileRoom);
    QSize size = layout()->totalSizeHint();
    // Never wider than the screen: a long folder then scrolls in its field.
    const int screenWidth = screen() ? screen()->availableGeometry().width() : size.width();
    if (size.width() > screenWidth) {
        // Only the file field gives way, by the amount that is too much: at 1100 pixels on a
        // screen of 1000 it loses 100, so 378 becomes 278. It does not go below its own size hint,
        // and the layout is measured again afterwards.
        fileRoom = std::max(m_fileEdit->sizeHint().width(), fileRoom - (size.width() - screenWidth));
        m_fileEdit->setMinimumWidth(fileRoom);
        size = layout()->totalSizeHint();
    }
    setMinimumSize(size);
    resize(size);
}

bool CNewDataSourceDlg::IsDsnChosen() const
{
    return m_dsnChoice->isChecked();
}

// Empty for a DSN and also when no driver is selected.
QString CNewDataSourceDlg::ChosenDriver() const
{
    return IsDsnChosen() ? QString() : m_driverCombo->currentData().toString();
}

bool CNewDataSourceDlg::IsFileDriverChosen() const
{
    return !IsDsnChosen() && CDriverManager::IsFileDriver(ChosenDriver());
}

// A DSN shows only user and password, a file driver only the file row, and another driver the
// server, port, database, user and password. The display name is visible in every case.
void CNewDataSourceDlg::OnSourceChanged()
{
    const bool file = IsFileDriverChosen();
    const bool server = !IsDsnChosen() && !file;
    m_form->setRowVisible(m_fileRow, file);
    for (QLineEdit* edit : { m_serverEdit, m_portEdit, m_databaseEdit })
        m_form->setRowVisible(edit, server);
    for (QLineEdit* edit : { m_userEdit, m_passwordEdit })
        m_form->setRowVisible(edit, !file);
    // The name comes first because UpdateOK reads it. UpdateOK is still called, as an unchanged
    // name sends no textChanged while the required fields may have become others.
    ProposeName();
    UpdateOK();
}

void CNewDataSourceDlg::OnChooseFile(bool bNew)
{
    CPrompter& prompter = CPrompter::Get();
    const QString path = bNew
        ? prompter.GetSaveFileName(QStringLiteral("New Database File"), m_fileEdit->text(), kFileFilter)
        : prompter.GetOpenFileName(QStringLiteral("Open Database File"), m_fileEdit->text(), kFileFilter);
    // A cancelled file dialog gives an empty path, and the fields stay as they were.
    if (path.isEmpty())
        return;
    m_fileEdit->setText(path);
    ProposeName();
    // The user goes on at the name the file gave, which Return confirms.
    m_nameEdit->setFocus(Qt::TabFocusReason);
    // With the whole name selected, typing replaces the proposal.
    m_nameEdit->selectAll();
}

// Fills the display name from the chosen source until the user has typed a name; from then on it
// is left alone. A file "/data/lab.v2.db" gives "lab.v2", as only the last suffix is dropped.
// Database "stock" with server "db1" gives "stock on db1", and without a server just "stock". A
// server driver with no database yet gives an empty name, which keeps OK disabled.
void CNewDataSourceDlg::ProposeName()
{
    if (m_bNameEdited)
        return;
    QString name;
    if (IsDsnChosen())
        name = m_dsnCombo->currentData().toString();
    else if (IsFileDriverChosen())
        name = QFileInfo(m_fileEdit->text()).completeBaseName();
    else if (!m_databaseEdit->text().isEmpty())
        name = m_serverEdit->text().isEmpty()
            ? m_databaseEdit->text()
            : QStringLiteral("%1 on %2").arg(m_databaseEdit->text(), m_serverEdit->text());
    m_nameEdit->setText(name.trimmed());
}

// Every source needs a display name that is more than blanks. A DSN needs a current entry besides,
// a file driver a path, and another driver both server and database. User, password and port are
// optional and are not tested.
void CNewDataSourceDlg::UpdateOK()
{
    bool complete = !m_nameEdit->text().trimmed().isEmpty();
    if (IsDsnChosen())
        complete = complete && m_dsnCombo->currentIndex() >= 0;
    else if (IsFileDriverChosen())
        complete = complete && !m_fileEdit->text().isEmpty();
    else
        complete = complete && m_driverCombo->currentIndex() >= 0
                   && !m_serverEdit->text().isEmpty() && !m_databaseEdit->text().isEmpty();
    m_okButton->setEnabled(complete);
}

// Builds the result from the controls as they stand, with no checks of its own: it relies on the
// conditions UpdateOK sets for OK. For a DSN the driver and the further settings stay empty; for a
// driver the DSN does.
CDataSourceInfo CNewDataSourceDlg::GetDataSourceInfo() const
{
    const QString name = m_nameEdit->text().trimmed();
    if (IsDsnChosen())
        return CDataSourceInfo(name, m_dsnCombo->currentData().toString(), {}, m_userEdit->text(),
                               m_passwordEdit->text(), {}, false);
    // DRIVER is kept as written: braced, so names with blanks or ";" stay whole.
    QString driver = ChosenDriver();
    // A closing brace inside the name is doubled so that it does not end the braced value:
    // "My}Driver" becomes "{My}}Driver}".
    driver = u'{' + driver.replace(u'}', QStringLiteral("}}")) + u'}';
    QString other;
    // A file database is passed without user and password, in keeping with the rows hidden for it.
    // FKSupport=1 has the SQLite driver enforce foreign keys, which SQLite by itself leaves off.
    if (IsFileDriverChosen()) {
        other = CConnectString::Append(other, QStringLiteral("Database"), m_fileEdit->text());
        other = CConnectString::Append(other, QStringLiteral("FKSupport"), QStringLiteral("1"));
        return CDataSourceInfo(name, {}, driver, {}, {}, other, false);
    }
    other = CConnectString::Append(other, QStringLiteral("Server"), m_serverEdit->text());
    // An empty port adds no entry at all, which leaves the port to the driver.
    if (!m_portEdit->text().isEmpty())
        other = CConnectString::Append(other, QStringLiteral("Port"), m_portEdit->text());
    other = CConnectString::Append(other, QStringLiteral("Database"), m_databaseEdit->text());
    return CDataSourceInfo(name, {}, driver, m_userEdit->text(), m_passwordEdit->text(), other,
                           false);
}
