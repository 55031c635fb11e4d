#pragma once

#include "editors/dialogs/CValueDlg.h"

class CFluidMassBox;
class CItem;

// "Edit Fluid Content": a fluid of a sample, recorded as its net mass or as
// the mass that remained after it was taken off, the two adding up to the
// total. At OK the field of the chosen way decides; the editor takes the
// net mass.
class CEditItemContentDlg : public CValueDlg
{
    Q_OBJECT

public:
    explicit CEditItemContentDlg(CPrompter& prompter, QWidget* parent = nullptr);

    // The fluid is not used: the masses say it all.
    void SetMasses(const CItem* fluid, double net, double remaining);

    double m_dTotalMass = 0.0;     // net + remaining
    double m_dRemainingMass = 0.0;
    double m_dNetMass = 0.0;
    int m_nRecordAs = 0;           // 0 net mass, 1 remaining mass

    void accept() override;

protected:
    void InitDialog() override;

private:
    CFluidMassBox* m_masses;
};
