#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The command line: the shell command it asks for (open a file, print...),
// the file named, the COM start switches, and every option in a map.
//
// An option starts with "-"; a "/" starts one only for the known switches
// (nologo, Embedding, Automation, p, pt, dde, Unregister, Unregserver, in
// any case), so an absolute path such as /home/u/a.orx is a file. Options
// are kept as given, without their "-" or "/", and looked up exactly: "-NoLogo"
// is not "nologo". A plain parameter after an option is that option's value
// and, when it is the first plain parameter, also the file to open.
class CCommandLineInfoEx
{
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    // Parses the arguments after the program's name.
    void ParseCommandLine(const QStringList& arguments);
    // One parameter, without its option character when isFlag.
    void ParseParam(const QString& param, bool isFlag, bool isLast);

    bool GetOption(const QString& name, QString& value) const;

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

private:
    void ParseParamFlag(const QString& param);
    void ParseParamNotFlag(const QString& param);

    QHash<QString, QString> m_options;
    QString m_strLastFlag;
};
