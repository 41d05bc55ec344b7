// Shared by the image reader tests: building a configuration with the
// compiler's test fixture, reading its images back, and what the compiler's
// records look like once they have passed through the image (texts of the
// device's one-byte set, the parts the image does not hold left out).
#pragma once
#include <gtest/gtest.h>

#include <bit>

#include "compiler/Config_Fixture.h"
#include "compiler/Le_Bytes.h"
#include "images/Bank_Reader.h"
#include "images/Image_Bytes.h"

inline Bank_Read_Result Read_Back(const Bank_Images& images)
{
    // Bank1 and Bank2 are handed to the reader in that order.
    return Read_Bank_Images(images.Bank1, images.Bank2);
}

// The records as the image holds them.
inline Compiler_Records As_Imaged(Compiler_Records records)
{
    // Text is passed through Low_Byte_Text, cut to limit bytes, stripped of trailing NULs, and
    // then passed through Device_Text.
    auto device = [](const std::string& text, std::size_t limit) {
        std::string low = Low_Byte_Text(text).substr(0, limit);
        // Only NULs at the end of the cut text are dropped, and the loop stops on an empty text.
        while (!low.empty() && low.back() == '\0')
            low.pop_back();
        return Device_Text(low);
    };
    // The NTP name alone is cut, at 1024 bytes. The password and the variable names below get the
    // same conversions without a cut or NUL stripping.
    records.NTP_Name = device(records.NTP_Name, 1024);
    TIEC61850& server = records.Server;
    server.Password = Device_Text(Low_Byte_Text(server.Password));
    for (TIEC61850_Var& variable : server.Variables)
        variable.Name = Device_Text(Low_Byte_Text(variable.Name));
    TTLS_Bank& tls = server.TLS_Data;
    // When Known_Cert_Table_Active is false, the expected records hold no known certificates.
    if (!Known_Cert_Table_Active(server))
        tls.Known_Cert.clear();
    // The count and the enable flag are recomputed from the kept list. With 0 entries they are Num
    // 0 and En 0, and with 2 entries Num 2 and En 1.
    tls.Known_Cert_Num = static_cast<std::uint32_t>(tls.Known_Cert.size());
    tls.Known_Cert_En = tls.Known_Cert.empty() ? 0 : 1;
    return records;
}

inline void Expect_Same_Certificate(const TTLS_Certificate& a, const TTLS_Certificate& b, const std::string& what)
{
    EXPECT_EQ(a.Certificate, b.Certificate) << what;
    EXPECT_EQ(a.Certificate_Add, b.Certificate_Add) << what;
    EXPECT_EQ(a.Certificate_Length, b.Certificate_Length) << what;
}

inline void Expect_Same_Rule(const Modbus_Rule& a, const Modbus_Rule& b, std::size_t i)
{
    // All fields go into one check, so a mismatch gives a single failure that names the 1-based
    // rule number.
    EXPECT_TRUE(a.Position == b.Position && a.Bit == b.Bit && a.PollTime == b.PollTime && a.Slave_ID == b.Slave_ID
                && a.Function_Code == b.Function_Code && a.Address == b.Address && a.NPoint == b.NPoint
                && a.Port == b.Port && a.Server_Address == b.Server_Address && a.MaxError == b.MaxError
                && a.Byte_Count == b.Byte_Count && a.Flags == b.Flags)
        << "rule " << i;
}

inline void Expect_Same_Variable(const TIEC61850_Var& a, const TIEC61850_Var& b, std::size_t i)
{
    EXPECT_EQ(a.Name, b.Name) << "variable " << i;
    EXPECT_TRUE(a.Name_Add == b.Name_Add && a.Data_Type == b.Data_Type && a.Position == b.Position
                && a.Start_Bit == b.Start_Bit && a.Length == b.Length && a.Read_Only == b.Read_Only
                && std::bit_cast<std::uint32_t>(a.Multiplication_Factor)
                       == std::bit_cast<std::uint32_t>(b.Multiplication_Factor)
                && a.Operation == b.Operation && a.Options == b.Options)
        << "variable " << i;
}

inline void Expect_Same_Server(const TIEC61850& a, const TIEC61850& b)
{
    EXPECT_EQ(a.port, b.port);
    EXPECT_EQ(a.TLS_Enable, b.TLS_Enable);
    EXPECT_EQ(a.Password, b.Password);
    EXPECT_EQ(a.Password_Add, b.Password_Add);
    EXPECT_EQ(a.Var_Number, b.Var_Number);
    EXPECT_EQ(a.Var_Add, b.Var_Add);
    const TTLS_Bank& x = a.TLS_Data;
    const TTLS_Bank& y = b.TLS_Data;
    EXPECT_EQ(x.key, y.key);
    EXPECT_EQ(x.key_add, y.key_add);
    EXPECT_EQ(x.Key_Length, y.Key_Length);
    EXPECT_EQ(x.Key_Password, y.Key_Password);
    EXPECT_EQ(x.Key_Password_Add, y.Key_Password_Add);
    Expect_Same_Certificate(x.Server_Cert, y.Server_Cert, "server certificate");
    Expect_Same_Certificate(x.Root_Cert, y.Root_Cert, "root certificate");
    EXPECT_EQ(x.Known_Cert_En, y.Known_Cert_En);
    EXPECT_EQ(x.Known_Cert_Num, y.Known_Cert_Num);
    EXPECT_EQ(x.Known_Cert_Add, y.Known_Cert_Add);
    // ASSERT stops here on a size mismatch, so the loop never indexes past the shorter list.
    ASSERT_EQ(x.Known_Cert.size(), y.Known_Cert.size());
    for (std::size_t i = 0; i < x.Known_Cert.size(); ++i)
        Expect_Same_Certificate(x.Known_Cert[i], y.Known_Cert[i], "known certificate " + std::to_string(i + 1));
    // As with the known certificates, differing variable counts end the comparison before
    // indexing.
    ASSERT_EQ(a.Variables.size(), b.Variables.size());
    for (std::size_t i = 0; i < a.Variables.size(); ++i)
        Expect_Same_Variable(a.Variables[i], b.Variables[i], i + 1);
}

// Reading the images back gives exactly what the compiler put into them.
inline void Expect_Reads_Back_As_Compiled(const Config_Fixture& config)
{
    Bank_Images images;
    Compiler_Records compiled;
    // compiled receives the records the compiler put into images, which serve as the reference for
    // what is read back.
    Bank_Result built = Build_Bank_Images(config.files, images, compiled);
    ASSERT_TRUE(built.ok) << built.message;
    Bank_Read_Result read = Read_Back(images);
    ASSERT_TRUE(read.ok) << read.error.Text();
    // The compiled records are first brought into the form the image holds: converted texts, and
    // known certificates only when their table is active.
    const Compiler_Records expected = As_Imaged(compiled);
    EXPECT_EQ(read.records.Block.Bytes, expected.Block.Bytes);
    EXPECT_EQ(read.records.NTP_Name, expected.NTP_Name);
    ASSERT_EQ(read.records.Rule_Table.size(), expected.Rule_Table.size());
    // Rules are numbered from 1 in failure messages.
    for (std::size_t i = 0; i < expected.Rule_Table.size(); ++i)
        Expect_Same_Rule(read.records.Rule_Table[i], expected.Rule_Table[i], i + 1);
    Expect_Same_Server(read.records.Server, expected.Server);
}
