// Configurations made for the fleet tests (and the fleet benchmark): a
// converter with its two addresses, one read rule polling one slave and
// the variable it fills, optionally a server certificate and key.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace fleet_test {

// Defaults apply where a test sets nothing. slave_port and slave_id stay 502 and 1 unless changed,
// so converters that differ only in slave address poll distinct slaves.
struct Converter {
    std::string iec61850_address = "10.0.0.1";
    std::string modbus_address = "10.1.0.1";
    std::string slave_address = "10.2.0.1";
    int slave_port = 502;
    int slave_id = 1;
    int poll_ms = 100;
    std::string server_certificate;   // PEM, or empty
    std::string server_key;
};

inline void Write_Text(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    // Binary mode writes the text byte for byte, and an existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// <IP1>a</IP1>...<IP4>d</IP4> for the four octets of `address` under `key`.
inline std::string Octet_Elements(const std::string& key, const std::string& address)
{
    std::string out;
    std::size_t start = 0;
    for (int i = 1; i <= 4; ++i) {
        const std::size_t dot = address.find('.', start);
        const std::string octet = address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot + 1;
        const std::string name = key + std::to_string(i);
        out += "<" + name + ">" + octet + "</" + name + ">";
    }
    return out;
}

inline std::string ParGen_Xml(const Converter& converter)
{
    std::string xml = "<Par_Gen>" + Octet_Elements("IEC61850_Server_IP", converter.iec61850_address)
                      + Octet_Elements("Modbus_TCP_Master_IP", converter.modbus_address)
                      + "<NTP_Poll_Time>60</NTP_Poll_Time>";
    // The TLS elements are written only when there is a certificate; a key without a certificate
    // is left out.
    if (!converter.server_certificate.empty())
        xml += "<TLS_Server_Key>" + converter.server_key + "</TLS_Server_Key><TLS_Server_Server_Certificate>"
               + converter.server_certificate + "</TLS_Server_Server_Certificate>";
    return xml + "</Par_Gen>";
}

inline std::string Rules_Xml(const Converter& converter)
{
    // One enabled read of two holding registers from the converter's slave, placed at position 20
    // under the mnemonic Flow, the position the variable below takes.
    return "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row Enable=\"Y\" IP_Address=\""
           + converter.slave_address + "\" Port=\"" + std::to_string(converter.slave_port) + "\" Slave_ID=\""
           + std::to_string(converter.slave_id)
           + "\" Type=\"Holding Register\" Address=\"0\" NPoint=\"2\" PollTime=\"" + std::to_string(converter.poll_ms)
           + "\" OnChange=\"N\" MaxError=\"0\" Position=\"20\" Bit=\"\" Mnemonic=\"Flow\"/></Modbus_Read>"
             "<Modbus_Write></Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>";
}

inline const char* Variables_Xml()
{
    // One enabled Float variable of four bytes at position 20, the same position the read rule
    // fills.
    return "<IEC61850_Variables><row Enable=\"Y\" Name=\"Flow\" Type=\"Float\" Length=\"4\" Position=\"20\" "
           "StartBit=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\"/></IEC61850_Variables>";
}

inline void Write_Configuration(const std::filesystem::path& folder, const Converter& converter)
{
    // Each file is rewritten, so calling this again on a folder replaces the configuration but
    // leaves any bank files compiled from it as they were.
    Write_Text(folder / "ParGen.xml", ParGen_Xml(converter));
    Write_Text(folder / "ModbusTCPM_SetAccess.xml", Rules_Xml(converter));
    Write_Text(folder / "IEC61850_Variables.xml", Variables_Xml());
}

// A converter whose addresses and slave are its own: number `n` of a fleet.
inline Converter Distinct_Converter(int n)
{
    Converter converter;
    // Third and fourth octets come from n: n=0 gives 0.1, n=7 gives 0.8 and n=251 gives 1.2. The
    // last octet stays in 1..250, so each n up to 63,999 gets its own addresses.
    const std::string tail = std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
    converter.iec61850_address = "10.10." + tail;
    converter.modbus_address = "10.20." + tail;
    converter.slave_address = "10.30." + tail;
    return converter;
}

} // namespace fleet_test
