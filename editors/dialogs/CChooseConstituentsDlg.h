#pragma once

#include "editors/dialogs/CChooseItemsDlg.h"

class CMix;

// The choose dialogs of a mix's samples and of its contained mixes: each
// row a constituent with its proportion, colour and "Exclude Fluids", kept
// as the mix holds it; a new one starts at proportion 0, no colour, fluids
// counted. OK normalises the proportions once.
class CChooseConstituentsDlg : public CChooseItemsDlg
{
    Q_OBJECT

protected:
    // The mix's operations on one of its constituent lists.
    struct Part
    {
        CItemArray* (CMix::*list)();
        CItem* (CMix::*get)(int) const;
        double (CMix::*proportion)(int) const;
        COLORREF (CMix::*colour)(int);
        void (CMix::*add)(int32_t, double, COLORREF, bool);
        bool (CMix::*removeAt)(int);
        bool bMixes; // the contained mixes, which come first among the constituents
    };
    CChooseConstituentsDlg(uint8_t kind, const Look& look, const Part& part, QWidget* parent);

    bool Serves(CItem& item) const override;
    std::vector<Row> ReadRows(CItem& item) const override;
    Row NewRow(CItem& item, int32_t id) const override;
    void WriteRows(CItem& item, const std::vector<Row>& rows) const override;

private:
    Part m_part;
};
