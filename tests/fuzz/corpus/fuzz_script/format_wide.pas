var s: string;
begin
  try
    s := Format('%*d', [2000000000, 1]);
  except
  end;
  try
    s := Format('%*d', [4294967300, 1]);
  except
  end;
  s := Format('%4294967300d', [1]);
end.
