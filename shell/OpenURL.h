#pragma once

#include <QString>

// Opens an http, https or mailto address in the user's browser or mail
// program. Any other kind of address (file:, javascript:, a bare path) is
// refused, so an address that came from outside never starts a program.
// Returns a value above 32 when the address was handed on, else an error
// code: 5 refused, 31 no program to open it with.
int OpenURL(const QString& url);
