// The peer of the simulator's benchmark: a Modbus TCP server written for
// Node (the npm package modbus-serial, ServerTCP) serving holding registers
// 0-99 as their own addresses, on 127.0.0.1 at the port given. Run only
// when node finds modbus-serial already installed; nothing is fetched.
const ModbusRTU = require("modbus-serial");
const port = Number(process.argv[2]);
const vector = {
    getHoldingRegister: (address) => address,
    getInputRegister: (address) => address,
    getCoil: () => false,
    getDiscreteInput: () => false,
    setRegister: () => {},
    setCoil: () => {},
};
new ModbusRTU.ServerTCP(vector, { host: "127.0.0.1", port: port, debug: false, unitID: 1 });
process.stdin.on("end", () => process.exit(0));   // ends with the benchmark
process.stdin.resume();
