// Text-table entries of the communication parameters: the dialog's frame and
// the messages its code names (see localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Parameters_Text {
inline constexpr Text_Index Caption = 400;                // "Set Communication"
inline constexpr Text_Index Desc = 401;
inline constexpr Text_Index Ok = 402;
inline constexpr Text_Index Cancel = 403;
inline constexpr Text_Index Ok_Hint = 404;
inline constexpr Text_Index Cancel_Hint = 405;
inline constexpr Text_Index Port_Reserved = 437;
inline constexpr Text_Index Leave_Unsaved = 441;          // "Do you want to exit without saving changes?"
inline constexpr Text_Index Name_Of_Server_Bad = 1961;
inline constexpr Text_Index Tls_Findings_Intro = 2189;    // "The TLS keys and certificates have these findings:"
inline constexpr Text_Index Tls_Save_Anyway = 2190;       // "Save anyway?"
inline constexpr Text_Index Show_Passwords = 2325;        // "Show passwords"
inline constexpr Text_Index Show_Passwords_Hint = 2326;

// The dialog's sections and rows: caption, hint of a check box, hint of the
// field (the first of four for an address)
inline constexpr Text_Index Section_Ethernet_Connection = 1932;
inline constexpr Text_Index Section_IEC61850_Server = 406;
inline constexpr Text_Index Section_TLS_Server = 411;
inline constexpr Text_Index Section_Modbus_TCP_Master = 487;
inline constexpr Text_Index Section_NTP = 1916;
inline constexpr Text_Index EthConn_Device_Name = 1933;
inline constexpr Text_Index EthConn_Device_Name_Hint = 1934;
inline constexpr Text_Index EthConn_En_DHCP_Cable = 1935;
inline constexpr Text_Index EthConn_En_DHCP_Cable_Hint = 1936;
inline constexpr Text_Index EthConn_En_DHCP_WiFi = 1937;
inline constexpr Text_Index EthConn_En_DHCP_WiFi_Hint = 1938;
inline constexpr Text_Index EthConn_Enable_DNS = 1939;
inline constexpr Text_Index EthConn_Enable_DNS_Hint = 1940;
inline constexpr Text_Index EthConn_Primary_DNS = 1941;
inline constexpr Text_Index EthConn_Pri_DNS_IP_Hint_First = 1942;       // ... one per byte
inline constexpr Text_Index EthConn_Secondary_DNS = 1946;
inline constexpr Text_Index EthConn_Sec_DNS_IP_Hint_First = 1947;       // ... one per byte
inline constexpr Text_Index IEC61850_Server_IP = 591;
inline constexpr Text_Index IEC61850_Server_IP_Hint_First = 592;        // ... one per byte
inline constexpr Text_Index IEC61850_Server_SM = 596;
inline constexpr Text_Index IEC61850_Server_SM_Hint_First = 597;        // ... one per byte
inline constexpr Text_Index IEC61850_Server_En_GAT = 601;
inline constexpr Text_Index IEC61850_Server_En_GAT_Hint = 602;
inline constexpr Text_Index IEC61850_Server_GAT_Hint_First = 603;       // ... one per byte
inline constexpr Text_Index IEC61850_Server_Port = 407;
inline constexpr Text_Index IEC61850_Server_Port_Hint = 408;
inline constexpr Text_Index IEC61850_Server_Password = 409;
inline constexpr Text_Index IEC61850_Server_Password_Hint = 410;
inline constexpr Text_Index IEC61850_Name_of_Server = 1959;
inline constexpr Text_Index IEC61850_Name_of_Server_Hint = 1960;
inline constexpr Text_Index TLS_Server_Enable = 412;
inline constexpr Text_Index TLS_Server_Enable_Hint = 413;
inline constexpr Text_Index TLS_Server_Key = 414;
inline constexpr Text_Index TLS_Server_Key_Hint = 415;
inline constexpr Text_Index TLS_Server_Key_Pass = 416;
inline constexpr Text_Index TLS_Server_Key_Pass_Hint = 417;
inline constexpr Text_Index TLS_Server_Server_Cert = 418;
inline constexpr Text_Index TLS_Server_Server_Cert_Hint = 419;
inline constexpr Text_Index TLS_Server_Root_Cert = 420;
inline constexpr Text_Index TLS_Server_Root_Cert_Hint = 421;
inline constexpr Text_Index TLS_Server_En_Known_Cert = 422;
inline constexpr Text_Index TLS_Server_En_Known_Cert_Hint = 423;
inline constexpr Text_Index ModbusTCPMaster_IP = 488;
inline constexpr Text_Index ModbusTCPMaster_IP_Hint_First = 489;        // ... one per byte
inline constexpr Text_Index ModbusTCPMaster_SM = 493;
inline constexpr Text_Index ModbusTCPMaster_SM_Hint_First = 494;        // ... one per byte
inline constexpr Text_Index ModbusTCPMaster_En_GAT = 498;
inline constexpr Text_Index ModbusTCPMaster_En_GAT_Hint = 499;
inline constexpr Text_Index ModbusTCPMaster_GAT_Hint_First = 500;       // ... one per byte
inline constexpr Text_Index ModbusTCPMaster_TimeOut = 504;
inline constexpr Text_Index ModbusTCPMaster_TimeOut_Hint = 505;
inline constexpr Text_Index ModbusTCPMaster_CyclicDelay = 506;
inline constexpr Text_Index ModbusTCPMaster_CyclicDelay_Hint = 507;
inline constexpr Text_Index NTP_Server_URL = 1917;
inline constexpr Text_Index NTP_Server_URL_Hint = 1918;
inline constexpr Text_Index NTP_Poll_Time = 1919;
inline constexpr Text_Index NTP_Poll_Time_Hint = 1920;

// The checks' messages (the first of four for an address)
inline constexpr Text_Index Bad_Eth_Conn_Primary_DNS_First = 1951;      // ... one per byte
inline constexpr Text_Index Bad_Eth_Conn_Secondary_DNS_First = 1955;    // ... one per byte
inline constexpr Text_Index Bad_IEC61850_Server_IP_First = 607;         // ... one per byte
inline constexpr Text_Index Bad_IEC61850_Server_SM_First = 611;         // ... one per byte
inline constexpr Text_Index Bad_IEC61850_Server_GAT_First = 615;        // ... one per byte
inline constexpr Text_Index Bad_Modbus_TCP_Master_IP_First = 508;       // ... one per byte
inline constexpr Text_Index Bad_Modbus_TCP_Master_SM_First = 512;       // ... one per byte
inline constexpr Text_Index Bad_Modbus_TCP_Master_GAT_First = 516;      // ... one per byte
inline constexpr Text_Index Bad_Modbus_TCP_Master_TimeOut = 520;
inline constexpr Text_Index Bad_Modbus_TCP_Master_Cyclic = 521;
inline constexpr Text_Index Bad_NTP_Poll_Time = 1921;
}   // namespace Parameters_Text
