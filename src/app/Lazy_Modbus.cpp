// The libmodbus functions the rule test calls, loaded on first use (see
// Lazy_Library.h). Each line repeats the library's own declaration; the
// compiler checks it against the header.
#include <modbus/modbus.h>

#include "app/Lazy_Library.h"

namespace {
Lazy_Library Modbus{"libmodbus.so.5"};
}

// clang-format off
LAZY_FORWARD(Modbus, modbus_t*, modbus_new_tcp, (const char* ip_address, int port), (ip_address, port))
LAZY_FORWARD(Modbus, int, modbus_set_slave, (modbus_t* ctx, int slave), (ctx, slave))
LAZY_FORWARD(Modbus, int, modbus_set_socket, (modbus_t* ctx, int s), (ctx, s))
LAZY_FORWARD(Modbus, int, modbus_set_response_timeout, (modbus_t* ctx, uint32_t to_sec, uint32_t to_usec),
             (ctx, to_sec, to_usec))
LAZY_FORWARD(Modbus, int, modbus_set_byte_timeout, (modbus_t* ctx, uint32_t to_sec, uint32_t to_usec),
             (ctx, to_sec, to_usec))
LAZY_FORWARD(Modbus, void, modbus_close, (modbus_t* ctx), (ctx))
LAZY_FORWARD(Modbus, void, modbus_free, (modbus_t* ctx), (ctx))
LAZY_FORWARD(Modbus, const char*, modbus_strerror, (int errnum), (errnum))
LAZY_FORWARD(Modbus, int, modbus_read_bits, (modbus_t* ctx, int addr, int nb, uint8_t* dest), (ctx, addr, nb, dest))
LAZY_FORWARD(Modbus, int, modbus_read_input_bits, (modbus_t* ctx, int addr, int nb, uint8_t* dest),
             (ctx, addr, nb, dest))
LAZY_FORWARD(Modbus, int, modbus_read_registers, (modbus_t* ctx, int addr, int nb, uint16_t* dest),
             (ctx, addr, nb, dest))
LAZY_FORWARD(Modbus, int, modbus_read_input_registers, (modbus_t* ctx, int addr, int nb, uint16_t* dest),
             (ctx, addr, nb, dest))
// clang-format on
