; Offers to put the sample cell where the program reads its atoms, when no
; file is there; a file that is there is never touched. A silent install
; (/S) takes the answer No.
IfFileExists "C:\solidstate.txt" sample_done
MessageBox MB_YESNO|MB_ICONQUESTION \
  "The program reads its atoms from C:\solidstate.txt, and there is no such file.$\r$\n$\r$\nPut the sample cell (the diamond cell) there?" \
  /SD IDNO IDNO sample_done
CopyFiles /SILENT "$INSTDIR\solidstate.txt" "C:\solidstate.txt"
sample_done:
