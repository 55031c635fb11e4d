#pragma once

#include <QString>
#include <optional>

// Protection of stored passwords: encrypted under a per-user random key
// kept in a 0600 file beside the settings, stored as an ASCII token that
// holds neither ";" nor "=" nor braces, marked so it is told from clear text.
class CSecret
{
public:
    // The token; empty when no key can be read or made here, so a password
    // is never stored in clear.
    static QString Protect(const QString& clearText);
    // The clear text, or nothing when the token cannot be decrypted here
    // (another user's key, a damaged token).
    static std::optional<QString> Unprotect(const QString& token);
    // True when the text carries the protection mark.
    static bool IsProtected(const QString& text);
};
