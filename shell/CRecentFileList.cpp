/*
 * Keeps a bounded list of paths in memory and moves it from and to the profile. Add and Remove
 * change memory only, so a change lasts only once WriteList has run.
 */
#include "shell/CRecentFileList.h"

#include "platform/CProfile.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = CProfile::GetString(kSection, EntryName(i));
        // Empty and repeated entries are skipped, so the later ones move up.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::WriteList() const
{
    for (int i = 0; i < m_size; ++i) {
        // Slots past the end are removed, or a shortened list would leave old paths to be read
        // again.
        if (i < m_files.size())
            CProfile::WriteString(kSection, EntryName(i), m_files[i]);
        else
            CProfile::RemoveValue(kSection, EntryName(i));
    }
}

void CRecentFileList::Add(const QString& path)
{
    // Removed first, so a known path moves instead of repeating: A B C with C added becomes C A B.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}
