#pragma once

#include <QGroupBox>

class QButtonGroup;
class QLineEdit;

// The limits of a specification's sieve or fluid as the limit dialogs show
// them: the limit type ("&Min% - Max%", "> M&in%", "< M&ax%", ids 0 to 2)
// beside the Min and Max percentages. Which edits a type uses is told here;
// what a click means is the dialog's. Objects: "bothLimitsRadio",
// "lowerOnlyRadio", "upperOnlyRadio", "minEdit", "maxEdit".
class CLimitsBox : public QGroupBox
{
    Q_OBJECT

public:
    enum LimitType { BothLimits = 0, LowerOnly = 1, UpperOnly = 2 };

    explicit CLimitsBox(const QString& title, QWidget* parent = nullptr);

    QButtonGroup* Types() const { return m_types; }
    QLineEdit* MinEdit() const { return m_minEdit; }
    QLineEdit* MaxEdit() const { return m_maxEdit; }

    // Enables the edits the type uses: both, Min only, Max only; with no
    // type (-1) they stay as they are.
    void EnableEdits(int type);
    // A type the user chose, by key or click, and the dialog took: its edits
    // enabled and the user put into the first of them, to type at once.
    void TakeType(int type);

signals:
    // A limit-type button was clicked (it is checked already).
    void TypeClicked(int type);

private:
    QButtonGroup* m_types;
    QLineEdit* m_minEdit;
    QLineEdit* m_maxEdit;
};
