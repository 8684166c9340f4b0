cmake_minimum_required(VERSION 3.25)
# Joins the string-table files into one C++ source holding them as raw text.
# An id given twice stops the build: one text per id.
separate_arguments(ELENCO UNIX_COMMAND "${INGRESSI}")
set(TESTO "")
set(VISTI "")
foreach(f ${ELENCO})
  file(READ ${f} CONTENUTO)
  string(APPEND TESTO "${CONTENUTO}\n")
  file(STRINGS ${f} RIGHE REGEX "^[0-9]+\t")
  foreach(riga ${RIGHE})
    string(REGEX MATCH "^[0-9]+" id "${riga}")
    if(id IN_LIST VISTI)
      message(FATAL_ERROR "String id ${id} given twice (again in ${f})")
    endif()
    list(APPEND VISTI ${id})
  endforeach()
endforeach()
file(WRITE ${USCITA}.tmp
  "// Generated from the string-table files.\n"
  "extern const char* const TABELLA_STRINGHE_TSV;\n"
  "const char* const TABELLA_STRINGHE_TSV = R\"TSV(${TESTO})TSV\";\n")
file(COPY_FILE ${USCITA}.tmp ${USCITA} ONLY_IF_DIFFERENT)
