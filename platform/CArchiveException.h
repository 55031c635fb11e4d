#pragma once

#include <QString>
#include <stdexcept>

// The one error of reading an archive: whatever is wrong with the bytes, the
// user is told the file is damaged. The cause tells the checks apart.
class CArchiveException : public std::runtime_error
{
public:
    enum Cause {
        EndOfFile,       // the bytes end before what they announce
        BadIndex,        // a reference to an index not read yet, or to the wrong kind of entry
        UnknownClass,    // a class record names no registered class
        ClassNotAllowed, // a registered class where the reader does not accept it
        BadSchema,       // a stored schema a non-versionable class cannot read
        BadCount,        // arrays that must be of equal length are not
        TooDeep,         // objects nested beyond the reader's limit
        BadFormat,       // any other value the format does not allow
    };

    explicit CArchiveException(Cause cause);

    Cause GetCause() const { return m_cause; }

    // The text shown to the user.
    static QString Message();

private:
    Cause m_cause;
};
