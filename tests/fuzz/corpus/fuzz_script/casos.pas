var s: String; n: Double;
begin
  n := 1.5e3;
  case Round(n) of
    1: s := 'uno';
    2..9: s := 'varios';
  else
    s := 'muchos';
  end;
  while n > 1 do n := n / 2;
  repeat n := n + 1 until n >= 3;
  try
    s := s + FloatToStr(n);
  except
    s := '';
  end;
end.
