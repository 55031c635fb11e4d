#include "db/CKivSchema.h"

#include "db/CSchemaDefn.h"

#include <sqlext.h>
#include <vector>

namespace {

struct Column
{
    const char* name;
    int type;
    bool key;
};

struct Table
{
    const char* name;
    std::vector<Column> columns;
};

constexpr int I = SQL_INTEGER;
constexpr int R = SQL_REAL;
constexpr int V = SQL_VARCHAR;
constexpr bool Key = true;
constexpr bool NoKey = false;

// In order of creation.
const Table kTables[] = {
    { "kiv_field_types", { { "field_type_id", I, Key }, { "field_name", V, NoKey },
                           { "is_system", V, NoKey }, { "field_type", V, NoKey } } },
    { "kiv_mix_fields", { { "mixes_id", I, Key }, { "field_type_id", I, Key },
                          { "field_value", V, NoKey }, { "item_order", I, NoKey } } },
    { "kiv_mix_group_mixes", { { "group_id", I, Key }, { "mixes_id", I, Key } } },
    { "kiv_mix_groups", { { "group_id", I, Key }, { "group_name", V, NoKey } } },
    { "kiv_mix_mixes", { { "container_mixes_id", I, Key }, { "contained_mixes_id", I, Key },
                         { "proportion", R, NoKey }, { "colour", I, NoKey },
                         { "isdry", V, NoKey } } },
    { "kiv_mix_others", { { "mixes_id", I, Key }, { "others_id", I, Key },
                          { "proportion", R, NoKey }, { "colour", I, NoKey } } },
    { "kiv_mix_reqd_fields", { { "field_type_id", I, Key } } },
    { "kiv_mix_samples", { { "samples_id", I, Key }, { "mixes_id", I, Key },
                           { "proportion", R, NoKey }, { "colour", I, NoKey },
                           { "isdry", V, NoKey } } },
    { "kiv_mix_sieves", { { "mixes_id", I, Key }, { "sieves_id", I, Key } } },
    { "kiv_mix_specs", { { "mixes_id", I, Key }, { "specs_id", I, Key } } },
    { "kiv_mixes", { { "mixes_id", I, Key }, { "mix_name", V, NoKey } } },
    { "kiv_other_group_others", { { "group_id", I, Key }, { "others_id", I, Key } } },
    { "kiv_other_groups", { { "group_id", I, Key }, { "group_name", V, NoKey } } },
    { "kiv_others", { { "others_id", I, Key }, { "others_name", V, NoKey },
                      { "cost", R, NoKey } } },
    { "kiv_sample_fields", { { "samples_id", I, Key }, { "field_type_id", I, Key },
                             { "field_value", V, NoKey }, { "item_order", I, NoKey } } },
    { "kiv_sample_group_samples", { { "group_id", I, Key }, { "samples_id", I, Key } } },
    { "kiv_sample_groups", { { "group_id", I, Key }, { "group_name", V, NoKey } } },
    { "kiv_sample_others", { { "samples_id", I, Key }, { "others_id", I, Key },
                             { "mass", R, NoKey }, { "item_order", I, NoKey },
                             { "colour", I, NoKey } } },
    { "kiv_sample_reqd_fields", { { "field_type_id", I, Key } } },
    { "kiv_sample_sieves", { { "samples_id", I, Key }, { "sieves_id", I, Key },
                             { "mass_retained", R, NoKey } } },
    { "kiv_sample_specs", { { "specs_id", I, Key }, { "samples_id", I, Key } } },
    { "kiv_samples", { { "samples_id", I, Key }, { "sample_name", V, NoKey },
                       { "gross_wt", R, NoKey }, { "cost", R, NoKey },
                       { "presieved", V, NoKey } } },
    { "kiv_sieve_group_sieves", { { "group_id", I, Key }, { "sieves_id", I, Key } } },
    { "kiv_sieve_groups", { { "group_id", I, Key }, { "group_name", V, NoKey } } },
    { "kiv_sieves", { { "sieves_id", I, Key }, { "metric_name", V, NoKey },
                      { "mesh_name", V, NoKey }, { "sieve_size", R, NoKey } } },
    { "kiv_spec_fields", { { "specs_id", I, Key }, { "field_type_id", I, Key },
                           { "field_value", V, NoKey }, { "item_order", I, NoKey } } },
    { "kiv_spec_group_specs", { { "group_id", I, Key }, { "specs_id", I, Key } } },
    { "kiv_spec_groups", { { "group_id", I, Key }, { "group_name", V, NoKey } } },
    { "kiv_spec_others", { { "specs_id", I, Key }, { "others_id", I, Key },
                           { "max_value", R, NoKey }, { "min_value", R, NoKey },
                           { "spec_type", I, NoKey } } },
    { "kiv_spec_reqd_fields", { { "field_type_id", I, Key } } },
    { "kiv_spec_sieves", { { "sieves_id", I, Key }, { "specs_id", I, Key },
                           { "max_value", R, NoKey }, { "min_value", R, NoKey } } },
    { "kiv_specs", { { "specs_id", I, Key }, { "spec_name", V, NoKey } } },
    { "kiv_version", { { "vers_num", I, Key }, { "vers_details", V, NoKey } } },
};

struct ForeignKey
{
    const char* table;
    const char* column;
    const char* referenced;
};

// In order of creation.
const ForeignKey kForeignKeys[] = {
    { "kiv_spec_others", "specs_id", "kiv_specs" },
    { "kiv_spec_others", "others_id", "kiv_others" },
    { "kiv_spec_sieves", "sieves_id", "kiv_sieves" },
    { "kiv_spec_sieves", "specs_id", "kiv_specs" },
    { "kiv_sample_sieves", "samples_id", "kiv_samples" },
    { "kiv_sample_sieves", "sieves_id", "kiv_sieves" },
    { "kiv_mix_sieves", "mixes_id", "kiv_mixes" },
    { "kiv_mix_sieves", "sieves_id", "kiv_sieves" },
    { "kiv_mix_specs", "mixes_id", "kiv_mixes" },
    { "kiv_mix_specs", "specs_id", "kiv_specs" },
    { "kiv_mix_mixes", "container_mixes_id", "kiv_mixes" },
    { "kiv_mix_mixes", "contained_mixes_id", "kiv_mixes" },
    { "kiv_sample_specs", "specs_id", "kiv_specs" },
    { "kiv_sample_specs", "samples_id", "kiv_samples" },
    { "kiv_mix_samples", "samples_id", "kiv_samples" },
    { "kiv_mix_samples", "mixes_id", "kiv_mixes" },
    { "kiv_mix_others", "mixes_id", "kiv_mixes" },
    { "kiv_mix_others", "others_id", "kiv_others" },
    { "kiv_sample_fields", "samples_id", "kiv_samples" },
    { "kiv_spec_fields", "specs_id", "kiv_specs" },
    { "kiv_mix_fields", "mixes_id", "kiv_mixes" },
    { "kiv_sample_group_samples", "group_id", "kiv_sample_groups" },
    { "kiv_sample_group_samples", "samples_id", "kiv_samples" },
    { "kiv_sieve_group_sieves", "group_id", "kiv_sieve_groups" },
    { "kiv_sieve_group_sieves", "sieves_id", "kiv_sieves" },
    { "kiv_mix_group_mixes", "group_id", "kiv_mix_groups" },
    { "kiv_mix_group_mixes", "mixes_id", "kiv_mixes" },
    { "kiv_other_group_others", "group_id", "kiv_other_groups" },
    { "kiv_other_group_others", "others_id", "kiv_others" },
    { "kiv_spec_group_specs", "group_id", "kiv_spec_groups" },
    { "kiv_spec_group_specs", "specs_id", "kiv_specs" },
    { "kiv_sample_others", "samples_id", "kiv_samples" },
    { "kiv_sample_others", "others_id", "kiv_others" },
    { "kiv_mix_reqd_fields", "field_type_id", "kiv_field_types" },
    { "kiv_sample_reqd_fields", "field_type_id", "kiv_field_types" },
    { "kiv_spec_reqd_fields", "field_type_id", "kiv_field_types" },
    { "kiv_spec_fields", "field_type_id", "kiv_field_types" },
    { "kiv_mix_fields", "field_type_id", "kiv_field_types" },
    { "kiv_sample_fields", "field_type_id", "kiv_field_types" },
};

struct FieldType
{
    const char* name;
    const char* system;
    const char* type;
};

const FieldType kFieldTypes[] = {
    { "Type", "Y", "S" },     { "Date Taken", "Y", "T" }, { "Date Entered", "Y", "T" },
    { "Source", "Y", "S" },   { "Customer", "Y", "S" },   { "Entered By", "Y", "S" },
    { "Created By", "Y", "S" },
};

const char* const kFluids[] = { "Water", "Bitumen", "Oil" };

struct Sieve
{
    const char* metric;
    const char* mesh;
    const char* size; // written exactly so, trailing zeros and all
};

// "\u00B5" is the micro sign; the inch sign is a plain double quote.
const Sieve kSieves[] = {
    { "20\u00B5m", "#635", "0.02" },    { "25\u00B5m", "#500", "0.025" },
    { "32\u00B5m", "#450", "0.032" },   { "38\u00B5m", "#400", "0.038" },
    { "45\u00B5m", "#325", "0.045" },   { "53\u00B5m", "#270", "0.053" },
    { "63\u00B5m", "#230", "0.063" },   { "75\u00B5m", "#200", "0.075" },
    { "90\u00B5m", "#170", "0.09" },    { "106\u00B5m", "#140", "0.106" },
    { "125\u00B5m", "#120", "0.125" },  { "150\u00B5m", "#100", "0.150" },
    { "180\u00B5m", "#80", "0.18" },    { "212\u00B5m", "#70", "0.212" },
    { "250\u00B5m", "#60", "0.25" },    { "300\u00B5m", "#50", "0.3" },
    { "355\u00B5m", "#45", "0.355" },   { "425\u00B5m", "#40", "0.425" },
    { "500\u00B5m", "#35", "0.5" },     { "600\u00B5m", "#30", "0.6" },
    { "710\u00B5m", "#25", "0.71" },    { "850\u00B5m", "#20", "0.85" },
    { "1.00mm", "#18", "1.0" },         { "1.18mm", "#16", "1.18" },
    { "1.40mm", "#14", "1.4" },         { "1.70mm", "#12", "1.7" },
    { "2.00mm", "#10", "2.0" },         { "2.36mm", "#8", "2.36" },
    { "2.80mm", "#7", "2.8" },          { "3.35mm", "#6", "3.35" },
    { "4.00mm", "#5", "4.0" },          { "4.75mm", "#4", "4.75" },
    { "5.66mm", "#3.5", "5.66" },       { "6.35mm", "1/4\"", "6.35" },
    { "6.73mm", "0.265\"", "6.73" },    { "8.00mm", "5/16\"", "8.0" },
    { "9.5mm", "3/8\"", "9.5" },        { "11.2mm", "7/16\"", "11.2" },
    { "12.7mm", "1/2\"", "12.7" },      { "16.0mm", "5/8\"", "16.0" },
    { "19.1mm", "3/4\"", "19.1" },      { "22.6mm", "7/8\"", "22.6" },
    { "25.4mm", "1\"", "25.4" },        { "38.1mm", "1 1/2\"", "38.1" },
    { "50.8mm", "2\"", "50.8" },        { "76.2mm", "3\"", "76.2" },
    { "101.6mm", "4\"", "101.6" },
};

const CSchemaDefn* g_installed = nullptr;

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void AddInitialRows(CTableDefn& table)
{
    const QString name = table.GetName();
    if (name == u"kiv_field_types") {
        int id = 0;
        for (const FieldType& row : kFieldTypes)
            table.AddInitialRow(QStringLiteral("INSERT INTO kiv_field_types (field_type_id, "
                                               "field_name, is_system, field_type) VALUES "
                                               "(%1, '%2', '%3', '%4')")
                                    .arg(QString::number(++id), Text(row.name), Text(row.system),
                                         Text(row.type)));
    } else if (name == u"kiv_others") {
        int id = 0;
        for (const char* fluid : kFluids)
            table.AddInitialRow(QStringLiteral("INSERT INTO kiv_others (others_id, others_name, "
                                               "cost) VALUES (%1, '%2', 0.0)")
                                    .arg(QString::number(++id), Text(fluid)));
    } else if (name == u"kiv_sieves") {
        int id = 0;
        for (const Sieve& row : kSieves)
            table.AddInitialRow(QStringLiteral("INSERT INTO kiv_sieves(sieves_id,metric_name,"
                                               "mesh_name,sieve_size) VALUES(%1,'%2','%3', %4)")
                                    .arg(QString::number(++id), Text(row.metric), Text(row.mesh),
                                         Text(row.size)));
    }
}

} // namespace

void CKivSchema::Build(CSchemaDefn& schema)
{
    if (!schema.IsEmpty())
        return;
    for (const Table& t : kTables) {
        CTableDefn table(Text(t.name));
        for (const Column& c : t.columns)
            table.AddField(Text(c.name), c.type, c.key);
        AddInitialRows(table);
        schema.Add(table);
    }
    for (const ForeignKey& k : kForeignKeys)
        schema.Add(CForeignKeyDefn(Text(k.table), Text(k.column), Text(k.referenced), QString()));
}

const CSchemaDefn* GetSchemaDefn()
{
    if (g_installed)
        return g_installed;
    static const CSchemaDefn fallback = [] {
        CSchemaDefn schema;
        CKivSchema::Build(schema);
        return schema;
    }();
    return &fallback;
}

void SetSchemaDefn(const CSchemaDefn* schema)
{
    g_installed = schema;
}
