// Without a dialog service, messages become output lines and dialogs take their first
// affirmative answer.
begin
  ShowMessage('hola');                                      // expect: hola
  if MessageDlg('seguro?', mtConfirmation, [mbYes, mbNo], 0) = mrYes then
    WriteLn('yes');                                         // expect: seguro?
                                                            // expect: yes
  WriteLn(InputBox('Título', 'Valor:', 'por defecto'));     // expect: por defecto
  Screen.Cursor := crHourGlass;
  WriteLn(Screen.Cursor = crHourGlass);                     // expect: True
  Screen.Cursor := crDefault;
  Application.ProcessMessages;
end.
