/*
 * Keeps the list of data sources, loads and stores it through the profile, and runs SQL on their
 * connections. A source number ds stands for position ds - 1 in two parallel vectors, m_infos and
 * m_databases, so code that adds or removes an entry must change both. Connect opens a connection
 * and completes the description from the driver's answer; ExecuteSQL and RunScalar then work on
 * that open connection. In these three, a CDBException ends as a false result, with a message box
 * unless the caller asked for quiet.
 */
#include "db/CDataSources.h"

#include "db/CConnectString.h"
#include "db/CRecordset.h"
#include "platform/CProfile.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"
#include "platform/StatusText.h"

#include <QLocale>
#include <QVariantMap>

namespace {

const QString kSection = QStringLiteral("DataSources");
const QString kLocalName = QStringLiteral("Local");
const QString kEntryName = QStringLiteral("name");
const QString kEntryConnect = QStringLiteral("connect");
const QString kEntryLocal = QStringLiteral("local");
// Numbers are uint8_t and 0 means no source, which leaves 1 to 255.
constexpr int kMaxSources = 255;

CDataSources* g_installed = nullptr;

} // namespace

CDataSources* GetDataSources()
{
    static CDataSources fallback;
    return g_installed ? g_installed : &fallback;
}

void SetDataSources(CDataSources* dataSources)
{
    // The list has to outlive its installation: call this with nullptr before destroying it, or
    // GetDataSources returns a dangling pointer.
    g_installed = dataSources;
}

CDataSources::CDataSources() = default;

CDataSources::~CDataSources()
{
    RemoveAll();
}

void CDataSources::RemoveAll()
{
    // Closes each connection before its object goes, and shortens both vectors in step so that the
    // positions keep matching.
    while (!m_infos.empty()) {
        m_databases.front()->Close();
        m_databases.erase(m_databases.begin());
        m_infos.erase(m_infos.begin());
    }
}

// self is skipped so that a source does not collide with its own name; nullptr compares with all
// of them. If "Lab" and "Lab (2)" exist, "Lab" becomes "Lab (3)". The comparison is
// case-sensitive.
QString CDataSources::UniqueName(const QString& wanted, const CDataSourceInfo* self) const
{
    // "Local" belongs to the local source.
    const auto taken = [&](const QString& name) {
        if (name == kLocalName)
            return true;
        for (const auto& info : m_infos)
            if (info.get() != self && info->GetName() == name)
                return true;
        return false;
    };
    if (!taken(wanted))
        return wanted;
    for (int n = 2;; ++n) {
        // In one pass: a name may hold "%1" itself.
        const QString candidate = QStringLiteral("%1 (%2)").arg(wanted, QString::number(n));
        if (!taken(candidate))
            return candidate;
    }
}

// Needs a list with fewer than 255 entries, because a 256th would wrap the returned number to 0.
// An empty name is accepted here and filled in by Connect.
uint8_t CDataSources::Append(CDataSourceInfo info)
{
    // The local source bypasses UniqueName, which counts "Local" as taken and would return "Local
    // (2)".
    if (info.IsLocal())
        info.SetName(kLocalName);
    else if (!info.GetName().isEmpty())
        info.SetName(UniqueName(info.GetName(), nullptr));
    m_infos.push_back(std::make_unique<CDataSourceInfo>(std::move(info)));
    m_databases.push_back(std::make_unique<CODBCDatabase>());
    return uint8_t(m_infos.size());
}

uint8_t CDataSources::Add(const QString& name, const QString& connectString, bool bLocal)
{
    return Append(CDataSourceInfo::FromConnectString(name, connectString, bLocal));
}

uint8_t CDataSources::AddCopy(const CDataSourceInfo& info)
{
    if (m_infos.size() >= kMaxSources) {
        CPrompter::Get().MessageBox(CStringTable::Load(35481), CPrompter::OK, CPrompter::Warning);
        return 0;
    }
    CDataSourceInfo copy = info;
    copy.SetSchemaVersion(-1);
    // Rebuilding from the fields clears the local flag, which has no setter, and starts with an
    // unread schema version.
    return Append(CDataSourceInfo(copy.GetName(), copy.GetDSN(), copy.GetDriver(), copy.GetUID(),
                                  copy.GetPWD(), copy.GetOtherAttributes(), false));
}

uint8_t CDataSources::AddAndConnect(const QString& name, const QString& dsn)
{
    return AddAndConnect(CDataSourceInfo(name, dsn, {}, {}, {}, {}, false));
}

uint8_t CDataSources::AddAndConnect(const CDataSourceInfo& info)
{
    const uint8_t ds = AddCopy(info);
    if (ds != 0 && !Connect(ds)) {
        // The new source is the last one, so taking it out again shifts no other number.
        Remove(ds);
        return 0;
    }
    return ds;
}

// Sources behind the removed one move down: after removing 2 of 4, the former 3 is 2. Numbers and
// pointers held by callers must be refreshed.
void CDataSources::Remove(uint8_t ds)
{
    if (!IsValid(ds))
        return;
    const size_t index = ds - 1u;
    m_databases[index]->Close();
    const CDataSourceInfo& info = *m_infos[index];
    // Only a named, non-local entry is deleted, so a source that never got
    // a name cannot take the stored local entry (or any other) with it.
    if (!info.IsLocal() && !info.GetName().isEmpty()) {
        // Edits the stored array instead of calling SaveToRegistry, so unsaved changes to other
        // sources are not written along with it.
        QList<QVariantMap> entries = CProfile::GetArray(kSection);
        const qsizetype before = entries.size();
        entries.removeIf([&](const QVariantMap& entry) {
            return !entry.value(kEntryLocal).toBool()
                   && entry.value(kEntryName).toString() == info.GetName();
        });
        if (entries.size() != before)
            CProfile::WriteArray(kSection, entries);
    }
    // info refers into m_infos, so erasing has to wait until its name has been compared.
    m_databases.erase(m_databases.begin() + qsizetype(index));
    m_infos.erase(m_infos.begin() + qsizetype(index));
}

uint8_t CDataSources::GetLocalIndex() const
{
    for (size_t i = 0; i < m_infos.size(); ++i)
        if (m_infos[i]->IsLocal())
            return uint8_t(i + 1);
    return 0;
}

// The list owns the object. Its address survives additions, since the vector holds pointers, but
// not the removal of this source.
CDataSourceInfo* CDataSources::GetInfo(uint8_t ds) const
{
    return IsValid(ds) ? m_infos[ds - 1u].get() : nullptr;
}

CODBCDatabase* CDataSources::GetDatabase(uint8_t ds) const
{
    return IsValid(ds) ? m_databases[ds - 1u].get() : nullptr;
}

const QString& CDataSources::GetName(uint8_t ds) const
{
    // Gives an invalid number an empty name that a reference can safely outlive the call with.
    static const QString none;
    return IsValid(ds) ? m_infos[ds - 1u]->GetName() : none;
}

void CDataSources::LoadFromRegistry()
{
    // This also closes the connections that are open at the moment.
    RemoveAll();
    for (const QVariantMap& entry : CProfile::GetArray(kSection)) {
        if (m_infos.size() >= kMaxSources)
            break;
        const bool local = entry.value(kEntryLocal).toBool();
        // The first stored local entry wins; later ones are passed over.
        if (local && GetLocalIndex() != 0)
            continue;
        const QString name = entry.value(kEntryName).toString();
        if (!local && name.isEmpty())
            continue;
        Add(name, entry.value(kEntryConnect).toString(), local);
    }
}

void CDataSources::SaveToRegistry() const
{
    QList<QVariantMap> entries;
    for (const auto& info : m_infos) {
        // Loading would pass over a nameless entry anyway; such a source is stored once Connect
        // has named it.
        if (info->GetName().isEmpty())
            continue;
        entries << QVariantMap{ { kEntryName, info->IsLocal() ? kLocalName : info->GetName() },
                                { kEntryConnect, info->GetStoredConnectString() },
                                { kEntryLocal, info->IsLocal() } };
    }
    CProfile::WriteArray(kSection, entries);
}

bool CDataSources::Connect(uint8_t ds)
{
    CODBCDatabase* db = GetDatabase(ds);
    if (!db)
        return false;
    if (db->IsOpen())
        return true;
    CDataSourceInfo& info = *m_infos[ds - 1u];
    // A password sealed under another key is asked for again; without an
    // answer the driver is tried without one and says what it lacks.
    if (info.IsPWDUnreadable()) {
        QString pwd;
        if (CPrompter::Get().GetPassword(CStringTable::Format(61718, { info.GetName() }), &pwd))
            info.SetPWD(pwd);
    }
    try {
        const CWaitCursor wait;
        SetStatusText(QStringLiteral("Connecting..."));
        // When OpenEx throws, nothing is merged and the description stays as it was.
        info.MergeCompleted(db->OpenEx(info.GetConnectString()));
    } catch (CDBException& e) {
        SetStatusText(QString());
        // Driver messages may quote the connection string, so the password is masked before the
        // text is shown.
        e.Redact(info.GetPWD());
        ReportDBException(e);
        return false;
    }
    // Naming waits until after the merge, because the DSN may have come from the driver's
    // completed string.
    if (info.GetName().isEmpty()) {
        QString name = info.GetDSN();
        if (name.isEmpty()) // a connection by driver alone
            name = CConnectString::ValueOf(QLatin1String("DRIVER=") + info.GetDriver());
        // DRIVER keeps its braces, so ValueOf turned "{SQLite3}" into "SQLite3". Passing &info
        // excludes this source from the test for taken names.
        info.SetName(UniqueName(name.isEmpty() ? QStringLiteral("Datasource") : name, &info));
    }
    SetStatusText(QString());
    return db->IsOpen();
}

void CDataSources::Disconnect(uint8_t ds)
{
    if (CODBCDatabase* db = GetDatabase(ds))
        db->Close();
}

bool CDataSources::IsConnected(uint8_t ds) const
{
    const CODBCDatabase* db = GetDatabase(ds);
    return db && db->IsOpen();
}

bool CDataSources::ExecuteSQL(uint8_t ds, const QString& sql, bool bQuiet)
{
    return ExecuteSQL(ds, sql, {}, bQuiet);
}

bool CDataSources::ExecuteSQL(uint8_t ds, const QString& sql, const QVariantList& params,
                              bool bQuiet)
{
    // An invalid number returns false without a message, even when not quiet.
    CODBCDatabase* db = GetDatabase(ds);
    if (!db)
        return false;
    try {
        // An error the caller goes past leaves its transaction going on.
        if (bQuiet)
            db->RunAlone([&] { db->ExecuteSQL(sql, params); });
        else
            db->ExecuteSQL(sql, params);
        return true;
    } catch (const CDBException& e) {
        if (!bQuiet)
            ReportDBException(e);
        return false;
    }
}

bool CDataSources::RunScalar(uint8_t ds, const QString& sql, CDBVariant* result, bool bQuiet)
{
    return RunScalar(ds, sql, {}, result, bQuiet);
}

bool CDataSources::RunScalar(uint8_t ds, const QString& sql, const QVariantList& params,
                             CDBVariant* result, bool bQuiet)
{
    CODBCDatabase* db = GetDatabase(ds);
    // Cleared first, so a failed query cannot leave the caller's previous value looking like a
    // result.
    result->Clear();
    if (!db)
        return false;
    const auto run = [&] {
        // The recordset is local to the lambda and is gone before RunAlone gets control back, also
        // when reading throws.
        CRecordset rs(db);
        rs.Open(sql, params);
        // No row is not an error: the function returns true and *result stays Null, just as for an
        // SQL NULL.
        if (!rs.IsEOF())
            rs.GetFieldValue(0, *result);
    };
    try {
        if (bQuiet)
            db->RunAlone(run);
        else
            run();
        return true;
    } catch (const CDBException& e) {
        if (!bQuiet)
            ReportDBException(e);
        return false;
    }
}

// The caller adds the enclosing quotes: O'Brien becomes O''Brien.
QString CDataSources::QuoteSQL(const QString& text)
{
    QString quoted = text;
    return quoted.replace(u'\'', QStringLiteral("''"));
}

// 0.1 becomes "0.1", where a fixed 17 digits would write 0.10000000000000001.
QString CDataSources::FormatSQLReal(double value)
{
    // QString::number never uses the locale; the shortest form that reads
    // back as the same double.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
