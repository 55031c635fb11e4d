#pragma once

#include <QString>
#include <cstdint>

// Backup of a data source to a file (.bak), restore of a file into a
// source whose schema is dropped and made anew, and the upgrade of a
// source to the current schema through both. They need every item class,
// so they live with the model. Progress and questions go through
// CPrompter.
//
// - A backup loads every item first; one that cannot be read fails the
//   backup, and no file is written (files are written all or nothing).
// - A restore reads the whole file first, shows what it holds, and drops
//   nothing unless the file is a complete backup and the user agrees.
//   Where the driver runs schema changes inside transactions (SQLite,
//   PostgreSQL), the drop, the new schema and the content are one
//   transaction, so a restore that fails midway leaves the source as it
//   was.
//
// GUI thread only.
class CDataSourceBackup
{
public:
    // Writes source ds to a file; an empty path asks for one (and is set to
    // it). False for a schema newer than this program's (without a
    // message), when cancelled, or on failure (told).
    static bool BackupToFile(uint8_t ds, QString& path);
    // Where the file questions start: the user's documents folder, and in
    // it, for a backup, a file named after the source.
    static QString BackupFolder();
    static QString SuggestedBackupPath(uint8_t ds);
    // The file question of a backup of ds (asking before it overwrites a
    // file): the chosen file, empty when cancelled.
    static QString ChooseBackupFile(uint8_t ds);
    // Replaces schema and content of ds by those of a backup file; an empty
    // path asks for one. True when the content was written.
    static bool RestoreFromFile(uint8_t ds, QString& path);
    // The file question of a restore: the chosen file, empty when cancelled.
    static QString ChooseRestoreFile();
    // Removes the system's own tables and keys; true when none is left.
    static bool DropSchema(uint8_t ds);
    // Backup, then restore from the same file (an empty path asks for it
    // once; left on disk); the source's version is read again afterwards.
    static bool UpgradeSchema(uint8_t ds, QString path = QString());
};
