#pragma once

#include "platform/ui/CDialogData.h"

#include <QDialog>
#include <memory>

class CDataSources;
class CPrompter;
class CSieve;
class QLineEdit;
class QPushButton;

// "Edit Sieve": a sieve's metric name, ASTM (mesh) name and size in
// millimetres, on a working copy that the dialog owns. On OK the fields are
// checked and stored into that copy; saving it is the caller's. Sources of
// a schema before 2.0.1 keep one name per sieve, so there the ASTM name is
// not asked for. Fields: "metricNameEdit", "meshNameEdit", "sizeEdit",
// "microButton", "okButton". GUI thread only.
class CEditSieveDlg : public QDialog
{
    Q_OBJECT

public:
    CEditSieveDlg(CDataSources& dataSources, CPrompter& prompter, QWidget* parent = nullptr);
    ~CEditSieveDlg() override;

    // Edits a stored sieve: false when it cannot be read (then the dialog
    // must not be shown).
    bool Load(uint8_t dataSource, int32_t id);
    // Edits a copy of a sieve the caller made.
    void Init(const CSieve& sieve);
    // The working sieve, still owned by the dialog; after OK it holds the
    // new values.
    CSieve* GetItem() const { return m_pItem.get(); }

    // Checks the fields and stores them into the item; the dialog stays
    // open on the field at fault.
    void accept() override;

private:
    // Takes the item's names and size, fills the fields and asks the source
    // whether it keeps mesh names.
    void TakeItem();
    bool ReadControls();
    bool HasMeshNames() const;
    // Replaces the metric name's selection with the micro sign (undoable).
    void InsertMicro();

    double m_fSize = 0.0;
    QString m_strMeshName;
    QString m_strMetricName;
    std::unique_ptr<CSieve> m_pItem;

    CDataSources& m_dataSources;
    CDialogData m_data;
    QLineEdit* m_sizeEdit;
    QLineEdit* m_meshNameEdit;
    QLineEdit* m_metricNameEdit;
};
