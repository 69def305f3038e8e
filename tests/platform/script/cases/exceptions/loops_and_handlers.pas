var i, n: Integer;
    s: string;
begin
  n := 0;
  for i := 1 to 5 do
  begin
    try
      if i = 2 then Continue;
      if i = 4 then Break;
      if i = 3 then raise Exception.Create('tres');
      n := n + 1;
    except
      on E: Exception do s := s + E.Message;
    end;
  end;
  WriteLn(n, ' ', s, ' ', i);      // expect: 1 tres 4
  s := '';
  case 'm' of
    'a'..'l': s := 'first half';
    'm'..'z': s := 'second half';
  end;
  WriteLn(s);                       // expect: second half
  WriteLn('' = '', ' ', '' <> 'a'); // expect: True True
end.
