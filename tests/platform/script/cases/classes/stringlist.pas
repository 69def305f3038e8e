var L: TStringList;
    i: Integer;
begin
  L := TStringList.Create;
  try
    L.Add('uno');
    L.Add('dos');
    WriteLn(L.Count, ' ', L.Strings[1], ' ', L[0]);   // expect: 2 dos uno
    L.Strings[0] := 'UNO';
    WriteLn(L.IndexOf('dos'), ' ', L.IndexOf('uno'), ' ', L.IndexOf('tres')); // expect: 1 0 -1
    L.Values['clave'] := 'valor';
    WriteLn(L.Values['clave'], ' ', L.Count);         // expect: valor 3
    L.Values['clave'] := '';
    WriteLn(L.Count);                                 // expect: 2
    L.Clear;
    L.Delimiter := ';';
    L.DelimitedText := 'a;b c;"d;e"';
    WriteLn(L.Count, ' ', L[1], ' ', L[3]);          // expect: 4 b d;e
    L.StrictDelimiter := True;
    L.DelimitedText := 'a;b c;"d;e"';
    WriteLn(L.Count, ' [', L[1], ']');                // expect: 3 [b c]
    WriteLn(L.DelimitedText);                         // expect: a;b c;"d;e"
    L.CommaText := 'x,y,"z w"';
    WriteLn(L.Count, ' ', L.CommaText);               // expect: 3 x,y,"z w"
    L.Text := 'l1'#13#10'l2'#10'l3';
    WriteLn(L.Count, ' ', L[2]);                      // expect: 3 l3
    Write(L.Text);
    WriteLn('|');                                     // expect: l1
                                                      // expect: l2
                                                      // expect: l3
                                                      // expect: |
    for i := 0 to L.Count - 1 do Write(L[i]);
    WriteLn;                                          // expect: l1l2l3
  finally
    L.Free;
  end;
  try
    L.Add('x');
  except
    on E: Exception do WriteLn(E.Message);            // expect: Object already freed: TStringList.Add
  end;
end.
