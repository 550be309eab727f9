; Offers to put the sample cell where the program reads its atoms, when no
; file is there; a file that is there is never touched. The question is
; asked in Russian where the installer speaks Russian, else in English. A
; silent install (/S) takes the answer No.
IfFileExists "C:\solidstate.txt" sample_done
StrCmp $LANGUAGE ${LANG_RUSSIAN} 0 sample_ask_in_english
MessageBox MB_YESNO|MB_ICONQUESTION \
  "Программа читает координаты атомов из файла C:\solidstate.txt, а такого файла нет.$\r$\n$\r$\nПоложить туда образец — ячейку алмаза?" \
  /SD IDNO IDNO sample_done
Goto sample_put
sample_ask_in_english:
MessageBox MB_YESNO|MB_ICONQUESTION \
  "The program reads its atoms from C:\solidstate.txt, and there is no such file.$\r$\n$\r$\nPut the sample cell (the diamond cell) there?" \
  /SD IDNO IDNO sample_done
sample_put:
CopyFiles /SILENT "$INSTDIR\solidstate.txt" "C:\solidstate.txt"
sample_done:
