// TLS_Known_Cert.xml, the names the file defines: the root element
// "TLS_Server_Known_Cert" holds one element per certificate (the dialog
// writes "row"), whose attributes are listed below in the order the dialog
// writes them. Every reader and writer of the file (the dialog's column
// table, the compiler, the checks, the exchange, the TLS findings) names the
// file and its parts from here.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr const char* TLS_Known_Cert_File_Name = "TLS_Known_Cert.xml";
inline constexpr const char* TLS_Known_Cert_Root_Name = "TLS_Server_Known_Cert";

// The attributes of a row, numbered in the order written.
namespace TLS_Known_Cert_Attribute {
enum : std::size_t { Enable, Certificate, Mnemonic, Count };
} // namespace TLS_Known_Cert_Attribute

inline constexpr std::array<std::string_view, TLS_Known_Cert_Attribute::Count> TLS_Known_Cert_Attribute_Names = {
    "Enable", "Certificate", "Mnemonic"};
