#pragma once

#include "editors/dialogs/CValueDlg.h"
#include "model/CItemArray.h"

class CFluidMassBox;
class CItemCombo;
class CSample;

// "Add Fluid" for a sample entered by masses: one of the source's fluids
// that the sample does not hold, with its mass, recorded as the fluid's net
// mass or as the mass that remained after it was taken off (the two add up
// to the sample's dry mass). OK waits for a fluid; at OK the field of the
// chosen way decides. The editor takes GetSelectedFluidId and m_dNetMass.
// Fields: "fluidCombo" and those of the masses.
class CAddOtherDlgWithMass : public CValueDlg
{
    Q_OBJECT

public:
    explicit CAddOtherDlgWithMass(CPrompter& prompter, QWidget* parent = nullptr);

    // Starts from the sample's dry mass and lists the fluids it lacks.
    void SetSample(CSample* sample);
    // After OK only.
    int32_t GetSelectedFluidId() const;

    double m_dNetMass = 0.0;
    double m_dRemainingMass = 0.0;
    int m_nRecordAs = 0;       // 0 net mass, 1 remaining mass
    int m_nFluid = -1;         // index in m_arrFluids
    CItemArray m_arrFluids;
    double m_dMassBefore = 0.0; // the mass the two fields share
    CSample* m_pSample = nullptr;

    void accept() override;

protected:
    void InitDialog() override;

private:
    CItemCombo* m_fluids;
    CFluidMassBox* m_masses;
};
