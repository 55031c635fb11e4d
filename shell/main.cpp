#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(KIV_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("KIV"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KIV"));
    window.show();
    return app.exec();
}
