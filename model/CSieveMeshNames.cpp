#include "model/CSieve.h"

#include <QHash>
#include <cmath>

namespace {

// Mesh designations by aperture, keyed by the size in whole micrometres; one
// aperture may be listed under several nominal sizes.
QHash<int, QString> BuildMeshTable()
{
    struct Row
    {
        const char* designation;
        std::initializer_list<int> micrometres;
    };
    static const Row rows[] = {
        { "#635", { 20 } },
        { "#500", { 25 } },
        { "#450", { 32 } },
        { "#400", { 37, 38 } },
        { "#325", { 44, 45 } },
        { "#270", { 53 } },
        { "#230", { 63 } },
        { "#200", { 74, 75 } },
        { "#170", { 88, 89, 90 } },
        { "#140", { 105, 106 } },
        { "#120", { 125 } },
        { "#100", { 149, 150 } },
        { "#80", { 177, 178, 179, 180 } },
        { "#70", { 210, 211, 212 } },
        { "#60", { 250 } },
        { "#50", { 297, 298, 299, 300 } },
        { "#45", { 354, 355 } },
        { "#40", { 420, 425 } },
        { "#35", { 500 } },
        { "#30", { 595, 600 } },
        { "#25", { 707, 708, 709, 710 } },
        { "#20", { 841, 850 } },
        { "#18", { 1000 } },
        { "#16", { 1180, 1190 } },
        { "#14", { 1400, 1410 } },
        { "#12", { 1680, 1700 } },
        { "#10", { 2000 } },
        { "#8", { 2360, 2370, 2380 } },
        { "#7", { 2800, 2830 } },
        { "#6", { 3350, 3360 } },
        { "#5", { 4000 } },
        { "#4", { 4750, 4760 } },
        { "#3.5", { 5660 } },
        { "1/4\"", { 6350 } },
        { "0.265\"", { 6730 } },
        { "5/16\"", { 8000 } },
        { "3/8\"", { 9500, 9510 } },
        { "7/16\"", { 11200 } },
        { "1/2\"", { 12700 } },
        { "5/8\"", { 16000 } },
        { "3/4\"", { 19000, 19100 } },
        { "7/8\"", { 22600 } },
        { "1\"", { 25400 } },
        { "1 1/2\"", { 38100 } },
        { "2\"", { 50800 } },
        { "3\"", { 76200 } },
        { "4\"", { 101600 } },
    };
    QHash<int, QString> table;
    for (const Row& row : rows)
        for (int size : row.micrometres)
            table.insert(size, QString::fromLatin1(row.designation));
    return table;
}

} // namespace

QString CSieve::GetMeshNameForSize(double mm)
{
    static const QHash<int, QString> table = BuildMeshTable();
    const double micrometres = std::round(mm * 1000.0);
    if (std::fabs(micrometres) < 1e9) {
        const auto found = table.constFind(static_cast<int>(micrometres));
        if (found != table.constEnd())
            return *found;
    }
    // Not a standard aperture: its size in inches.
    return QString::number(mm * 0.03937007874, 'f', 4) + QLatin1Char('"');
}
