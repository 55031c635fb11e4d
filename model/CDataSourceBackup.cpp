/*
 * Moves a data source's content to a backup file and back, with a CDSDoc as the carrier in
 * between. A backup fills the document from the source and writes its bytes in one go. A restore
 * reads the file into the document, asks the user, then drops the schema, makes a new one and
 * writes the document into it. An upgrade runs both on the same path. Backup and restore each
 * close the connection at the end only if the source was not connected before.
 */
#include "model/CDataSourceBackup.h"

#include "db/CDataSources.h"
#include "db/CDriverInfo.h"
#include "db/CKivSchema.h"
#include "db/CSchemaDropper.h"
#include "model/CDSDoc.h"
#include "model/CItemReadAhead.h"
#include "platform/CArchiveException.h"
#include "platform/CPrompter.h"
#include "platform/StartingFolder.h"
#include "res/StringTable.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <sqlext.h>

namespace {

constexpr unsigned kCannotOpenFile = 61300;
constexpr unsigned kCannotSaveFile = 61301;

const QString kFilter = QStringLiteral("Backup Files (*.bak);;All Files (*)");

void Status(const QString& text)
{
    CPrompter::Get().SetStatusText(text);
}

void Tell(const QString& text)
{
    CPrompter::Get().MessageBox(text, CPrompter::OK, CPrompter::Error);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves an earlier file at path as it was.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Tell(CStringTable::Format(kCannotSaveFile, { QDir::toNativeSeparators(path) }));
    return false;
}

// The whole file as a backup; false after telling the user why not.
bool ReadBackup(const QString& path, CDSDoc& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(CStringTable::Format(kCannotOpenFile, { QDir::toNativeSeparators(path) }));
        return false;
    }
    // ReadBytes throws for damaged content and for bytes left over; the exception's own text tells
    // the user which.
    try {
        doc.ReadBytes(file.readAll());
        return true;
    } catch (const CArchiveException& e) {
        Tell(e.Message());
        return false;
    }
}

// Whether schema changes take part in transactions on this connection.
bool HasTransactionalDDL(CODBCDatabase& db)
{
    try {
        // SQL_TC_ALL means that one transaction may hold both data and schema statements. The
        // weaker ODBC answers, where a schema change is refused, ignored or commits by itself,
        // count as no.
        return CDriverInfo::GetMask(db, SQL_TXN_CAPABLE) == SQL_TC_ALL;
    } catch (const CDBException&) {
        // A driver that cannot answer is treated as one without such transactions; the restore
        // still runs.
        return false;
    }
}

// Drop, new schema and content; the failure message of the step that
// failed in *error.
bool ReplaceContent(uint8_t ds, CDSDoc& doc, QString* error)
{
    // Each step needs the one before: the new tables take the place of the old, and the content
    // needs the new tables. A failure returns at once and undoes nothing here; RestoreFromFile
    // rolls back if it began a transaction.
    CDataSources& sources = *GetDataSources();
    Status(QStringLiteral("Deleting the current datasource schema..."));
    if (!CDataSourceBackup::DropSchema(ds)) {
        *error = QStringLiteral("Failed to drop the current schema.\nOperation Failed.");
        return false;
    }
    Status(QStringLiteral("Creating the new datasource schema..."));
    if (!sources.GenerateSchema(ds)) {
        *error = QStringLiteral("Failed to create an empty schema.\nRestore Failed.");
        return false;
    }
    Status(QStringLiteral("Loading objects into datasource..."));
    if (!doc.SaveToDatasource(ds)) {
        *error = QStringLiteral(
            "Failed to save the backup file information into the new schema.\nRestore failed.");
        return false;
    }
    return true;
}

} // namespace

// Each stage runs only if the one before succeeded, and result turns true only when the file is
// written. The path is asked for after everything is loaded, so an unreadable source never leads
// to the file question.
bool CDataSourceBackup::BackupToFile(uint8_t ds, QString& path)
{
    CDataSources& sources = *GetDataSources();
    if (sources.GetSchemaVersion(ds, true) > CKivSchema::CurrentVersion)
        return false;
    const bool wasConnected = sources.IsConnected(ds);
    CWaitCursor wait;
    bool result = false;
    if (wasConnected || sources.Connect(ds)) {
        CDSDoc doc;
        Status(QStringLiteral("Loading objects from datasource..."));
        // Every item and every item it holds reads its rows from this one
        // reading of the source, up to the last byte written.
        CItemReadAhead readAhead(ds);
        // Any read that fails (shown) on the way, up to the last byte
        // written, fails the backup: a file without it would pass for the
        // source's whole content.
        const quint64 errorsBefore = GetReportedDBErrorCount();
        // The read-ahead must come before LoadAllItems, because the items take their rows from it.
        if (doc.LoadFromDatasource(ds) && readAhead.Read() && doc.LoadAllItems()) {
            Status(QString());
            // The choice goes back through the reference, which lets UpgradeSchema restore from
            // the same file without asking again. A cancel leaves path empty and result false.
            if (path.isEmpty())
                path = ChooseBackupFile(ds);
            if (!path.isEmpty()) {
                Status(QStringLiteral("Creating backup file..."));
                const QByteArray bytes = doc.WriteBytes();
                // Checked after WriteBytes, so that an error reported while storing counts too;
                // WriteFile is then not called and a file already at path stays untouched.
                result = GetReportedDBErrorCount() == errorsBefore && WriteFile(path, bytes);
            }
        }
        if (!wasConnected)
            sources.Disconnect(ds);
    }
    Status(QString());
    return result;
}

QString CDataSourceBackup::BackupFolder()
{
    return StartingFolder::Folder();
}

QString CDataSourceBackup::ChooseBackupFile(uint8_t ds)
{
    return CPrompter::Get().GetSaveFileName(QString(), SuggestedBackupPath(ds), kFilter, QStringLiteral("bak"));
}

QString CDataSourceBackup::SuggestedBackupPath(uint8_t ds)
{
    // A source's name may hold characters no file name takes.
    QString name = GetDataSources()->GetName(ds);
    // Without this, filePath would take the part before a slash as a folder. A source named
    // "Lab/Site 1" gives "Lab_Site 1.bak".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    return QDir(BackupFolder()).filePath(name + QStringLiteral(".bak"));
}

bool CDataSourceBackup::RestoreFromFile(uint8_t ds, QString& path)
{
    CDataSources& sources = *GetDataSources();
    const bool wasConnected = sources.IsConnected(ds);
    CWaitCursor wait;
    // Called even when the source is connected already; wasConnected decides only whether the end
    // disconnects.
    if (!sources.Connect(ds)) {
        CPrompter::Get().MessageBox(QStringLiteral("Failed to connect to the datasource."));
        Status(QString());
        return false;
    }
    bool result = false;
    if (path.isEmpty())
        path = ChooseRestoreFile();
    if (!path.isEmpty()) {
        CDSDoc doc;
        Status(QStringLiteral("Loading datasource objects from backup file..."));
        // ReadBackup has already shown the cause; the message here names the step that failed.
        if (!ReadBackup(path, doc)) {
            CPrompter::Get().MessageBox(QStringLiteral("Failed to open the backup file."));
        } else if (CPrompter::Get().MessageBox(doc.GetSummary(), CPrompter::YesNo,
                                               CPrompter::Question)
                   == CPrompter::IDYES) {
            CODBCDatabase& db = *sources.GetDatabase(ds);
            // If BeginTrans fails, the replacement goes ahead without a transaction, and there is
            // nothing to roll back later.
            const bool inTransaction = HasTransactionalDDL(db) && db.BeginTrans();
            QString error;
            result = ReplaceContent(ds, doc, &error);
            // The commit can still fail, so result is settled only after it. A failed replacement
            // is rolled back instead, which undoes the drop as well.
            if (inTransaction) {
                if (result && !db.CommitTrans()) {
                    result = false;
                    error = QStringLiteral("Failed to save the backup file information into the "
                                           "new schema.\nRestore failed.");
                } else if (!result) {
                    db.Rollback();
                }
            }
            // Each failing path above has filled error by now. A No from the user does not come
            // here, so it returns false without a message.
            if (!result) {
                // The schema may be the old one again: read its version anew.
                sources.GetInfo(ds)->SetSchemaVersion(-1);
                CPrompter::Get().MessageBox(error);
            }
        }
    }
    if (!wasConnected)
        sources.Disconnect(ds);
    Status(QString());
    return result;
}

QString CDataSourceBackup::ChooseRestoreFile()
{
    return CPrompter::Get().GetOpenFileName(QString(), BackupFolder(), kFilter);
}

bool CDataSourceBackup::DropSchema(uint8_t ds)
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(ds);
    return db && CSchemaDropper::Drop(*db, *GetSchemaDefn());
}

// path is a copy that BackupToFile fills when it is empty, so the chosen name serves the restore
// but does not reach the caller. The restore runs only after a successful backup, so the schema is
// not dropped before its content is on disk. It still shows its summary and asks; a No gives false
// and leaves the source unchanged.
bool CDataSourceBackup::UpgradeSchema(uint8_t ds, QString path)
{
    bool result = BackupToFile(ds, path);
    if (result)
        result = RestoreFromFile(ds, path);
    // Done after failure as well as success, since a restore that stopped midway may also have
    // changed the schema.
    if (CDataSources::CDataSourceInfo* info = GetDataSources()->GetInfo(ds))
        info->SetSchemaVersion(-1);
    return result;
}
