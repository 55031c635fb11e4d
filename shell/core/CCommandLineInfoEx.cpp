#include "shell/core/CCommandLineInfoEx.h"

namespace {

bool IsKnownSlashSwitch(const QString& name)
{
    static const QStringList known = { "nologo", "Embedding", "Automation", "p", "pt",
                                       "dde", "Unregister", "Unregserver" };
    return known.contains(name, Qt::CaseInsensitive);
}

} // namespace

void CCommandLineInfoEx::ParseCommandLine(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool dash = arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
        const bool slash = arg.size() > 1 && arg.startsWith(QLatin1Char('/')) && IsKnownSlashSwitch(arg.mid(1));
        const bool isFlag = dash || slash;
        ParseParam(isFlag ? arg.mid(1) : arg, isFlag, i + 1 == arguments.size());
    }
}

void CCommandLineInfoEx::ParseParam(const QString& param, bool isFlag, bool /*isLast*/)
{
    if (isFlag) {
        m_options.insert(param, QStringLiteral("TRUE"));
        m_strLastFlag = param;
        ParseParamFlag(param);
    } else {
        if (!m_strLastFlag.isEmpty()) {
            m_options.insert(m_strLastFlag, param);
            m_strLastFlag.clear();
        }
        ParseParamNotFlag(param);
    }
}

bool CCommandLineInfoEx::GetOption(const QString& name, QString& value) const
{
    const auto it = m_options.find(name);
    if (it == m_options.end())
        return false;
    value = *it;
    return true;
}

void CCommandLineInfoEx::ParseParamFlag(const QString& param)
{
    if (param == QLatin1String("pt"))
        m_nShellCommand = FilePrintTo;
    else if (param == QLatin1String("p"))
        m_nShellCommand = FilePrint;
    else if (param.compare(QLatin1String("Unregister"), Qt::CaseInsensitive) == 0
             || param.compare(QLatin1String("Unregserver"), Qt::CaseInsensitive) == 0)
        m_nShellCommand = AppUnregister;
    else if (param == QLatin1String("dde"))
        m_nShellCommand = FileDDE;
    else if (param.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0)
        m_bRunEmbedded = true;
    else if (param.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0)
        m_bRunAutomated = true;
}

void CCommandLineInfoEx::ParseParamNotFlag(const QString& param)
{
    if (m_strFileName.isEmpty()) {
        m_strFileName = param;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty()) {
        m_strPortName = param;
    }
}
