#pragma once

#include "model/CFieldArray.h"
#include "model/CItemArray.h"
#include "model/CItemGroupArray.h"

#include <QString>
#include <cstdint>

class CArchive;

// The whole content of a data source in memory, between the source and a
// backup file (.bak): custom-field types, required fields, folders and
// every item. Lives for one backup or restore.
//
// Backup file: exactly what Serialize writes, no header: the fourteen
// arrays in the order field types, required fields of samples,
// specifications and mixes, folders of sieves, fluids, specifications,
// samples and mixes, then sieves, fluids, specifications, samples and
// mixes, each in the framework's object-array form.
//
// GUI thread only.
class CDSDoc
{
public:
    CDSDoc() = default;
    CDSDoc(const CDSDoc&) = delete;
    CDSDoc& operator=(const CDSDoc&) = delete;

    // Fills the members from the connected source; the items stay unloaded.
    // False when any list could not be read whole (the error was shown).
    bool LoadFromDatasource(uint8_t ds);
    // Loads every item's details; false, after telling the user which item
    // could not be read, at the first that fails, so that no backup is ever
    // written without it.
    bool LoadAllItems();
    // Writes the members, as read from a backup file, into the connected
    // source, every item under its own id with its folder, fields and
    // contents (CItem::RestoreToDataSource), with progress item by item;
    // false at the first step that fails, or when the user stops it.
    bool SaveToDatasource(uint8_t ds);
    void Serialize(CArchive& ar);
    // Reads a whole backup file's bytes; throws CArchiveException unless
    // they form one completely, ending exactly at the end.
    void ReadBytes(const QByteArray& bytes);
    QByteArray WriteBytes();
    // What the document holds, item kind by item kind, for the user.
    QString GetSummary() const;

    CFieldArray m_fieldTypes;
    CFieldArray m_sampleReqdFields;
    CFieldArray m_specReqdFields;
    CFieldArray m_mixReqdFields;
    CItemGroupArray m_mixGroups;
    CItemGroupArray m_sampleGroups;
    CItemGroupArray m_specGroups;
    CItemGroupArray m_fluidGroups;
    CItemGroupArray m_sieveGroups;
    CItemArray m_mixes;
    CItemArray m_samples;
    CItemArray m_specs;
    CItemArray m_fluids;
    CItemArray m_sieves;
    int m_nDataSource = 0;
};
