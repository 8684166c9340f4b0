# Joins the string-table files into one C++ source holding them as raw text.
separate_arguments(ELENCO UNIX_COMMAND "${INGRESSI}")
set(TESTO "")
foreach(f ${ELENCO})
  file(READ ${f} CONTENUTO)
  string(APPEND TESTO "${CONTENUTO}\n")
endforeach()
file(WRITE ${USCITA}.tmp
  "// Generated from the string-table files.\n"
  "extern const char* const TABELLA_STRINGHE_TSV;\n"
  "const char* const TABELLA_STRINGHE_TSV = R\"TSV(${TESTO})TSV\";\n")
file(COPY_FILE ${USCITA}.tmp ${USCITA} ONLY_IF_DIFFERENT)
