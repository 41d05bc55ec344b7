// The program's forwarders to OpenSSL and libmodbus: the libraries are not
// loaded until the first call, the call reaches the library's own function
// and gives its result. This program, like the Configurator, links neither
// library.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <modbus/modbus.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>

namespace {

bool Loaded(const char* soname)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(Lazy_Library, OpenSslLoadsOnItsFirstCall)
{
    ASSERT_FALSE(Loaded("libcrypto.so.3"));
    const std::string pem = "-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n";
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    ASSERT_NE(bio, nullptr);
    EXPECT_TRUE(Loaded("libcrypto.so.3"));
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    EXPECT_EQ(PEM_read_bio(bio, &name, &header, &data, &length), 0);
    EXPECT_NE(ERR_peek_last_error(), 0UL);
    ERR_clear_error();
    EXPECT_EQ(ERR_peek_last_error(), 0UL);
    EXPECT_EQ(BIO_free(bio), 1);
}

TEST(Lazy_Library, ModbusLoadsOnItsFirstCall)
{
    ASSERT_FALSE(Loaded("libmodbus.so.5"));
    modbus_t* context = modbus_new_tcp("127.0.0.1", 1502);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(Loaded("libmodbus.so.5"));
    // Not connected: the read fails as the library reports it.
    uint16_t registers[1] = {};
    EXPECT_EQ(modbus_read_registers(context, 0, 1, registers), -1);
    EXPECT_STREQ(modbus_strerror(EBADF), std::strerror(EBADF));
    modbus_free(context);
}
