/*
 * Builds the limit-type buttons with the two percentage edits and switches the edits to suit a
 * type. A click is only passed on as TypeClicked: the owning dialog checks its fields first, then
 * calls TakeType or shows the former type again.
 */
#include "editors/dialogs/CLimitsBox.h"

#include "editors/dialogs/DialogValues.h"
#include "platform/ui/FocusFirstField.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CLimitsBox::CLimitsBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    m_types = DialogValues::NewRadioGroup(this, { { tr("&Min% - Max%"), QStringLiteral("bothLimitsRadio") },
                                                  { tr("> M&in%"), QStringLiteral("lowerOnlyRadio") },
                                                  { tr("< M&ax%"), QStringLiteral("upperOnlyRadio") } });
    m_minEdit = DialogValues::NewNumberEdit(QStringLiteral("minEdit"), false, this);
    m_maxEdit = DialogValues::NewNumberEdit(QStringLiteral("maxEdit"), false, this);

    auto* grid = new QGridLayout(this);
    // The button ids serve as grid rows here and as LimitType values elsewhere, so the order of
    // the buttons above must match the enum.
    for (int id = 0; id < 3; ++id)
        grid->addWidget(m_types->button(id), id, 0);
    grid->setColumnStretch(1, 1);
    const auto addLimit = [this, grid](int row, const QString& label, QLineEdit* edit) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 2);
        grid->addWidget(edit, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 4);
    };
    addLimit(0, tr("Mi&n:"), m_minEdit);
    addLimit(1, tr("Ma&x:"), m_maxEdit);

    connect(m_types, &QButtonGroup::idClicked, this, &CLimitsBox::TypeClicked);
}

void CLimitsBox::EnableEdits(int type)
{
    // Without this check a type of -1 would pass both comparisons below and enable both edits.
    if (type < BothLimits || type > UpperOnly)
        return;
    m_minEdit->setEnabled(type != UpperOnly);
    m_maxEdit->setEnabled(type != LowerOnly);
}

void CLimitsBox::TakeType(int type)
{
    // Enabled before the focus moves, since a disabled edit cannot take it: for UpperOnly, Min is
    // off and Max is the one to type in.
    EnableEdits(type);
    FocusFirstField(this);
}
