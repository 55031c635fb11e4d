#pragma once

#include <QGroupBox>

class CDialogData;
class QButtonGroup;
class QLineEdit;

// "Record this result as": a fluid's net mass, or the mass that remained
// after it was taken off; the two add up to the total. Only the field of
// the chosen way can be typed into. Leaving a field clamps it to 0..total
// and brings the other into line; confirming does the same for the field of
// the chosen way, whether or not it was left. Objects: "netMassRadio",
// "remainingMassRadio", "netMassEdit", "remainingMassEdit".
class CFluidMassBox : public QGroupBox
{
    Q_OBJECT

public:
    enum RecordAs { NetMass = 0, RemainingMass = 1 };

    // bRemainingCappedFirst: a remaining mass is held to the total before
    // it is held above 0 (the two orders differ only for a negative total).
    CFluidMassBox(CDialogData& data, bool bRemainingCappedFirst, QWidget* parent = nullptr);

    void SetTotal(double total) { m_dTotal = total; }
    // Fills the fields and enables the one of the chosen way.
    void Show(double net, double remaining, int recordAs);
    // The fields as they stand, in the dialog's order; a text that is no
    // number is refused with the focus on it.
    bool Read(double& remaining, double& net, int& recordAs);
    // The field of the chosen way decides: it is read, clamped and the other
    // derived from it, both shown. False when it is no number.
    bool Settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double ClampNet(double net) const;
    double ClampRemaining(double remaining) const;
    // The way chosen, as the buttons show it.
    void EnableByWay();
    // A field was left or confirmed: clamp it, derive the other.
    void BringIntoLine(QLineEdit* decides, double value);

    CDialogData& m_data;
    const bool m_bRemainingCappedFirst;
    double m_dTotal = 0.0;
    QButtonGroup* m_way;
    QLineEdit* m_netEdit;
    QLineEdit* m_remainingEdit;
};
