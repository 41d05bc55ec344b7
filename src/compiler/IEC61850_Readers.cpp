// Read_IEC61850_Variables and Read_Known_Certificates: the enabled rows of
// IEC61850_Variables.xml and TLS_Known_Cert.xml into the IEC 61850 server
// record. Nothing in these files is required: every attribute has its
// fallback, and only a file that cannot be loaded ends the compilation.
#include <array>
#include <string>
#include <string_view>

#include "compiler/Compiler_Readers.h"
#include "compiler/Reader_Support.h"
#include "table_kit/Number_Helpers.h"

namespace {

// The attributes of a row of IEC61850_Variables.xml, in the order written.
namespace Variable_Field {
enum : std::size_t {
    Enable, Name, Type, Length, ReadOnly, Position, StartBit, Conversion, MultiplicationFactor, Swap, SwapWord,
    Mnemonic, Count
};
} // namespace Variable_Field

constexpr std::array<std::string_view, Variable_Field::Count> Variable_Names = {
    "Enable", "Name", "Type", "Length", "ReadOnly", "Position", "StartBit", "Conversion", "MultiplicationFactor",
    "Swap", "SwapWord", "Mnemonic"};
constexpr std::array<std::size_t, Variable_Field::Count> Variable_Order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The attributes of a row of TLS_Known_Cert.xml, in the order written.
namespace Certificate_Field {
enum : std::size_t { Enable, Certificate, Mnemonic, Count };
} // namespace Certificate_Field

constexpr std::array<std::string_view, Certificate_Field::Count> Certificate_Names = {"Enable", "Certificate",
                                                                                     "Mnemonic"};
constexpr std::array<std::size_t, Certificate_Field::Count> Certificate_Order = {0, 1, 2};

inline constexpr std::uint32_t Type_Digital_Bit = 2;
inline constexpr std::uint32_t Type_Int = 4;
inline constexpr std::uint32_t Type_Float = 6;

std::uint32_t Data_Type_Of(const Item_Attributes& item)
{
    std::string_view type = Trim(item.Text(Variable_Field::Type).value_or("INT"));
    if (Upper_Equals(type, "FLOAT"))
        return Type_Float;
    if (Upper_Equals(type, "DIGITAL (BIT)"))
        return Type_Digital_Bit;
    return Type_Int;
}

std::uint16_t Operation_Of(const Item_Attributes& item)
{
    std::string_view conversion = Trim(item.Text(Variable_Field::Conversion).value_or(""));
    if (Upper_Equals(conversion, "INT TO FLOAT"))
        return 1;
    if (Upper_Equals(conversion, "FLOAT TO INT"))
        return 2;
    return 0;
}

float Factor_Of(const Item_Attributes& item, char separator)
{
    auto text = item.Text(Variable_Field::MultiplicationFactor);
    if (!text)
        return 1.0f;
    std::string_view trimmed = Trim(*text);
    if (Upper_Equals(trimmed, "NONE"))
        return 1.0f;
    float factor = 1.0f;
    Check_Float(trimmed, separator, factor);   // a text that does not convert leaves 1.0
    return factor;
}

TIEC61850_Var Read_Variable(const Item_Attributes& item, char separator)
{
    auto as_field = [&](std::size_t field) {
        return static_cast<std::uint32_t>(Number_Attribute_Or(item, field, 0));
    };
    TIEC61850_Var variable;
    variable.Name = std::string(item.Text(Variable_Field::Name).value_or(""));
    variable.Data_Type = Data_Type_Of(item);
    variable.Length = variable.Data_Type == Type_Digital_Bit ? 1 : as_field(Variable_Field::Length);
    variable.Read_Only = Trim_Upper_Is_Y(item, Variable_Field::ReadOnly) ? 1 : 0;
    variable.Position = as_field(Variable_Field::Position);
    variable.Start_Bit = as_field(Variable_Field::StartBit);
    variable.Operation = Operation_Of(item);
    variable.Multiplication_Factor = Factor_Of(item, separator);
    variable.Options = static_cast<std::uint16_t>((Is_Exactly_Y(item, Variable_Field::Swap) ? 1 : 0)
                                                  | (Is_Exactly_Y(item, Variable_Field::SwapWord) ? 2 : 0));
    return variable;
}

// Calls `take` with every row of the file whose Enable is exactly "Y"; a
// missing file has no rows. Every row is sorted, taken or not (see
// Read_Rows_Of).
template <typename Names, typename Order, typename Field, typename Take>
void For_Each_Enabled_Row(const std::filesystem::path& file, const Names& names, const Order& order, Field enable,
                          Take&& take)
{
    Read_Rows_Of(file, Rows_Checked_By_Reader{}, [&](pugi::xml_node root) {
        for (pugi::xml_node node : root.children()) {
            if (!Is_Item(node))
                continue;
            const Item_Attributes item(node, names, order);
            if (Is_Exactly_Y(item, enable))
                take(item);
        }
    });
}

} // namespace

bool Variable_Row_Taken(pugi::xml_node node)
{
    return Is_Item(node) && Is_Exactly_Y(Item_Attributes(node, Variable_Names, Variable_Order), Variable_Field::Enable);
}

bool Certificate_Row_Taken(pugi::xml_node node)
{
    return Is_Item(node)
           && Is_Exactly_Y(Item_Attributes(node, Certificate_Names, Certificate_Order), Certificate_Field::Enable);
}

void Read_IEC61850_Variables(const std::filesystem::path& file, TIEC61850& server)
{
    // The regional setting is asked once in the life of the program: it is
    // fixed at start, and looking it up builds a locale each time.
    static const char separator = Get_Decimal_Separator();
    server.Variables.clear();
    server.Var_Number = 0;
    For_Each_Enabled_Row(file, Variable_Names, Variable_Order, Variable_Field::Enable,
                         [&](const Item_Attributes& item) {
                             server.Variables.push_back(Read_Variable(item, separator));
                             ++server.Var_Number;
                         });
}

void Read_Known_Certificates(const std::filesystem::path& file, TIEC61850& server)
{
    TTLS_Bank& tls = server.TLS_Data;
    tls.Known_Cert.clear();
    tls.Known_Cert_Num = 0;
    For_Each_Enabled_Row(file, Certificate_Names, Certificate_Order, Certificate_Field::Enable,
                         [&](const Item_Attributes& item) {
                             TTLS_Certificate certificate;
                             certificate.Certificate =
                                 std::string(item.Text(Certificate_Field::Certificate).value_or(""));
                             certificate.Certificate_Length =
                                 static_cast<std::uint32_t>(certificate.Certificate.size() + 1);
                             tls.Known_Cert.push_back(std::move(certificate));
                             ++tls.Known_Cert_Num;
                         });
}
