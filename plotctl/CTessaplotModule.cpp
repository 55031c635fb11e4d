/*
 * Keeps the library's use count and its class registration. Lock and Unlock move one counter that
 * decides whether the library may be unloaded, so each Lock needs its Unlock. Registering first
 * removes what is there, then writes a table of entries built around the given path.
 */
#include "plotctl/CTessaplotModule.h"

#include "platform/com/CClassRegistry.h"
#include "plotctl/Tessaplot.h"

#include <QList>

namespace {

// A plain int without atomics: the callers must count from one thread.
int g_nLocks = 0;

const QString kClassName = QStringLiteral("GradingPlot Class");

struct Entry
{
    QString key;
    QString name;
    QString value;
};

QString ClassKey()
{
    return QStringLiteral("CLSID\\") + CLSID_GradingPlot.ToString();
}

// The registration of GradingPlot, with the library's path put in.
QList<Entry> Entries(const QString& module)
{
    const QString clsid = CLSID_GradingPlot.ToString();
    const QString progId = QString::fromLatin1(kGradingPlotProgId);
    const QString independent = QString::fromLatin1(kGradingPlotVersionIndependentProgId);
    const QString key = ClassKey();
    // Written in this order, each key before its subkeys.
    return {
        {progId, {}, kClassName},
        {progId + "\\CLSID", {}, clsid},
        {independent, {}, kClassName},
        {independent + "\\CLSID", {}, clsid},
        {independent + "\\CurVer", {}, progId},
        {key, {}, kClassName},
        {key + "\\ProgID", {}, progId},
        {key + "\\VersionIndependentProgID", {}, independent},
        {key + "\\Programmable", {}, {}},
        {key + "\\Control", {}, {}},
        {key + "\\Insertable", {}, {}},
        {key + "\\InprocServer32", {}, module},
        {key + "\\InprocServer32", QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")},
        {key + "\\ToolboxBitmap32", {}, module + QStringLiteral(", 102")},
        {key + "\\MiscStatus", {}, QStringLiteral("0")},
        {key + "\\MiscStatus\\1", {}, QStringLiteral("131473")},
        {key + "\\TypeLib", {}, LIBID_TESSAPLOTLib.ToString()},
        {key + "\\Version", {}, QStringLiteral("1.0")},
    };
}

} // namespace

void CTessaplotModule::Lock()
{
    ++g_nLocks;
}

void CTessaplotModule::Unlock()
{
    --g_nLocks;
}

HRESULT CTessaplotModule::CanUnloadNow()
{
    // S_FALSE is a success code too, so a caller must compare with S_OK instead of testing for
    // failure.
    return g_nLocks == 0 ? S_OK : S_FALSE;
}

HRESULT CTessaplotModule::RegisterServer(const QString& modulePath)
{
    // A stale registration (another path, older entries) goes first.
    UnregisterServer();
    // Stops at the first value that cannot be written; those before it stay.
    for (const Entry& e : Entries(modulePath)) {
        if (!CClassRegistry::SetValue(e.key, e.name, e.value))
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT CTessaplotModule::UnregisterServer()
{
    // Both program ids go before the class key, and the chain ends at the first removal that
    // reports failure.
    const bool removed = CClassRegistry::RemoveKey(QString::fromLatin1(kGradingPlotProgId))
                         && CClassRegistry::RemoveKey(
                             QString::fromLatin1(kGradingPlotVersionIndependentProgId))
                         && CClassRegistry::RemoveKey(ClassKey());
    return removed ? S_OK : SELFREG_E_CLASS;
}
