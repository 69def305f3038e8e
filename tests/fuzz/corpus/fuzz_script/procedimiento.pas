var
  Total: Integer;

function Doble(x: Integer): Integer;
begin
  Result := x * 2;
end;

procedure Sumar(const Texto: String);
var i: Integer;
begin
  for i := 1 to Length(Texto) do
    Total := Total + Ord(Texto[i]);
end;

begin
  Total := 0;
  Sumar('abc');
  if Total > 10 then
    WriteLn(IntToStr(Doble(Total)))
  else
    WriteLn('poco');
end.
