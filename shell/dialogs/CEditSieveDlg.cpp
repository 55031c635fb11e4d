/*
 * Edits a sieve's two names and its size on a private copy. Load or Init sets the copy, and
 * TakeItem fills the fields from it and enables the mesh name according to the schema of the
 * item's source. At OK, ReadControls brings the fields into the members, accept checks them, and
 * only then is the copy changed. Load or Init has to come first, because the schema question needs
 * the item.
 */
#include "shell/dialogs/CEditSieveDlg.h"

#include "db/CDataSources.h"
#include "model/CSieve.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxName = 254;
// Below 2.0.1 a sieve has one name; its mesh name follows from the size.
constexpr int kSchemaWithMeshNames = 0x020001;
// The smallest size a sieve may have, in millimetres.
constexpr double kMinSize = 1e-5;

constexpr unsigned kValueRequired = 35570;
constexpr unsigned kSizeNotPositive = 35571;

// Column 2 is left free between the field and its hint; the metric name's row puts the micro
// button there. The buddy makes the caption's shortcut key lead into the field.
QLineEdit* AddField(QGridLayout* grid, int row, const QString& label, const QString& name,
                    const QString& after)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    auto* hint = new QLabel(after);
    grid->addWidget(hint, row, 3);
    return edit;
}

} // namespace

CEditSieveDlg::CEditSieveDlg(CDataSources& dataSources, CPrompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_dataSources(dataSources)
    , m_data(prompter)
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + 154);
    setWindowTitle(tr("Edit Sieve"));
    auto* grid = new QGridLayout;
    m_metricNameEdit = AddField(grid, 0, tr("&Metric Name:"), QStringLiteral("metricNameEdit"),
                                tr("e.g. 75µm"));
    m_meshNameEdit = AddField(grid, 1, tr("&ASTM Name:"), QStringLiteral("meshNameEdit"),
                              tr("e.g. #200"));
    m_sizeEdit = AddField(grid, 2, tr("&Size:"), QStringLiteral("sizeEdit"), tr("mm"));
    CDialogData::LimitText(m_metricNameEdit, kMaxName);
    CDialogData::LimitText(m_meshNameEdit, kMaxName);

    // It takes no focus, so the name's selection is still there to replace.
    auto* micro = new QPushButton(QStringLiteral("µ"));
    micro->setObjectName(QStringLiteral("microButton"));
    micro->setFocusPolicy(Qt::NoFocus);
    // Sized to the one character plus 16 pixels, since a push button's usual width would be far
    // too wide here.
    micro->setFixedWidth(micro->fontMetrics().horizontalAdvance(QStringLiteral("µ")) + 16);
    grid->addWidget(micro, 0, 2);
    connect(micro, &QPushButton::clicked, this, &CEditSieveDlg::InsertMicro);

    QDialogButtonBox* buttons =
        CDialogData::NewButtonBox(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here because destroying the unique_ptr needs the complete CSieve, which the header only
// declares.
CEditSieveDlg::~CEditSieveDlg() = default;

bool CEditSieveDlg::Load(uint8_t dataSource, int32_t id)
{
    m_pItem = std::make_unique<CSieve>(dataSource, id, false);
    // On failure m_pItem already holds the unread item while the fields keep their former
    // contents.
    if (!m_pItem->LoadDetails())
        return false;
    TakeItem();
    return true;
}

void CEditSieveDlg::Init(const CSieve& sieve)
{
    m_pItem = std::make_unique<CSieve>(sieve);
    TakeItem();
}

// m_pItem must be set before this runs, as both the getters and HasMeshNames go through it.
void CEditSieveDlg::TakeItem()
{
    m_strMeshName = m_pItem->GetMeshName();
    m_strMetricName = m_pItem->GetMetricName();
    m_fSize = m_pItem->GetSize();
    m_metricNameEdit->setText(m_strMetricName);
    m_meshNameEdit->setText(m_strMeshName);
    m_data.SetNumber(m_sizeEdit, m_fSize);
    m_meshNameEdit->setEnabled(HasMeshNames());
}

// The version holds one byte for each part, so a plain comparison orders versions: 0x020000
// (2.0.0) is too old, 0x020001 (2.0.1) and 0x020100 (2.1.0) are not.
bool CEditSieveDlg::HasMeshNames() const
{
    // -1, a version that cannot be read, counts as an old schema.
    return m_dataSources.GetSchemaVersion(m_pItem->GetDataSource(), true) >= kSchemaWithMeshNames;
}

// The members change together or not at all: the values go into locals, and the first field that
// cannot be read ends the reading. Empty names and the range of the size are left to accept.
bool CEditSieveDlg::ReadControls()
{
    double size = m_fSize;
    QString meshName;
    QString metricName;
    if (!m_data.GetNumber(m_sizeEdit, size) || !m_data.GetText(m_meshNameEdit, kMaxName, meshName)
        || !m_data.GetText(m_metricNameEdit, kMaxName, metricName))
        return false;
    m_fSize = size;
    m_strMeshName = meshName;
    m_strMetricName = metricName;
    return true;
}

void CEditSieveDlg::accept()
{
    if (!m_pItem || !ReadControls())
        return;
    const bool meshNames = HasMeshNames();
    // The checks run one at a time and stop at the first that fails, so the user is told of one
    // field only. The mesh name may be empty where the source does not keep it.
    if (meshNames && !m_data.Require(!m_strMeshName.isEmpty(), m_meshNameEdit, kValueRequired))
        return;
    // The limit itself passes: 0.00001 is accepted, 0 and negative sizes are not.
    if (!m_data.Require(!m_strMetricName.isEmpty(), m_metricNameEdit, kValueRequired)
        || !m_data.Require(m_fSize >= kMinSize, m_sizeEdit, kSizeNotPositive))
        return;
    // From here on nothing can be refused, so the item is never left half changed. In an old
    // schema the metric field supplies the sieve's single name, and the text of the disabled mesh
    // field is not stored.
    if (meshNames) {
        m_pItem->SetMetricName(m_strMetricName);
        m_pItem->SetMeshName(m_strMeshName);
    } else {
        m_pItem->SetName(m_strMetricName);
    }
    m_pItem->SetSize(m_fSize);
    QDialog::accept();
}

void CEditSieveDlg::InsertMicro()
{
    CDialogData::InsertText(m_metricNameEdit, QStringLiteral("µ"));
    // Unlike a focus gained by Tab or a shortcut, this reason does not select the whole text, so
    // typing goes on after the inserted sign instead of replacing the name.
    m_metricNameEdit->setFocus(Qt::OtherFocusReason);
}
