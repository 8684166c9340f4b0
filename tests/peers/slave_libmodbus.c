/* A Modbus RTU slave made with libmodbus, an implementation independent of the
 * station's: it checks the station's framing and CRC from the other side of a
 * pseudo-terminal. It serves one slave address with the registers given.
 *
 *   slave_libmodbus --fd N --slave ADDR [--impianto FILE]
 *
 * FILE lines: "h NUM VALUE" (holding register), "i NUM VALUE" (input register),
 * "c NUM 0|1" (coil), "d NUM 0|1" (discrete input); '#' starts a comment.
 * Prints "pronto" once it serves. */
#include <errno.h>
#include <modbus/modbus.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int Carica(const char* percorso, modbus_mapping_t* m) {
    FILE* f = fopen(percorso, "r");
    if (!f) return -1;
    char riga[256];
    while (fgets(riga, sizeof riga, f)) {
        char tipo;
        long numero, valore;
        if (riga[0] == '#' || sscanf(riga, " %c %li %li", &tipo, &numero, &valore) != 3) continue;
        if (numero < 0 || numero > 65535) continue;
        switch (tipo) {
        case 'h': m->tab_registers[numero] = (uint16_t)valore; break;
        case 'i': m->tab_input_registers[numero] = (uint16_t)valore; break;
        case 'c': m->tab_bits[numero] = valore ? 1 : 0; break;
        case 'd': m->tab_input_bits[numero] = valore ? 1 : 0; break;
        default: break;
        }
    }
    fclose(f);
    return 0;
}

int main(int argc, char** argv) {
    int fd = -1, slave = 1;
    const char* impianto = NULL;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--fd")) fd = atoi(argv[i + 1]);
        else if (!strcmp(argv[i], "--slave")) slave = atoi(argv[i + 1]);
        else if (!strcmp(argv[i], "--impianto")) impianto = argv[i + 1];
    }
    if (fd < 0) {
        fprintf(stderr, "uso: slave_libmodbus --fd N --slave ADDR [--impianto FILE]\n");
        return 2;
    }
    modbus_mapping_t* m = modbus_mapping_new(65536, 65536, 65536, 65536);
    if (!m || (impianto && Carica(impianto, m) != 0)) return 2;
    /* The line is already open: libmodbus only frames on it. */
    modbus_t* ctx = modbus_new_rtu("/dev/null", 9600, 'N', 8, 1);
    if (!ctx || modbus_set_slave(ctx, slave) != 0 || modbus_set_socket(ctx, fd) != 0) return 2;
    if (getenv("SLAVE_LIBMODBUS_DEBUG")) modbus_set_debug(ctx, 1);
    printf("pronto\n");
    fflush(stdout);
    uint8_t richiesta[MODBUS_RTU_MAX_ADU_LENGTH];
    for (;;) {
        const int n = modbus_receive(ctx, richiesta);
        if (n > 0) modbus_reply(ctx, richiesta, n, m);
        else if (n < 0 && errno != EMBBADCRC) usleep(2000); /* nobody on the other side yet */
    }
}
