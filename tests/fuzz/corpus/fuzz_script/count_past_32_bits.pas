var s: string;
begin
  try
    s := StringOfChar('x', 4294967297);
  except
  end;
  s := DupeString('ab', 2147483648);
end.
