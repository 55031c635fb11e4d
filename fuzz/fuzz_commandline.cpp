// Reads arbitrary bytes as a command line: NUL-separated arguments, as the
// shell, a desktop entry or a file manager may pass them.
#include "shell/core/CCommandLineInfoEx.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList arguments;
    for (const QByteArray& part : bytes.split('\0'))
        arguments << QString::fromLocal8Bit(part);
    CCommandLineInfoEx info;
    info.ParseCommandLine(arguments);
    // The file to open is one of the arguments as given.
    if (!info.m_strFileName.isEmpty() && !arguments.contains(info.m_strFileName))
        std::abort();
    QString value;
    info.GetOption(QStringLiteral("nologo"), value);
    return 0;
}
