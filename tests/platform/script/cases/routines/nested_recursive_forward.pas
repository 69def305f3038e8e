function IsEven(n: Integer): Boolean; forward;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;

function Outer(n: Integer): Integer;
var total: Integer;
  procedure Add(k: Integer);
  begin
    total := total + k * n;
  end;
begin
  total := 0;
  Add(1); Add(2);
  Result := total;
end;

function FirstNegative(a, b, c: Integer): Integer;
begin
  Result := 0;
  if a < 0 then Exit(a);
  if b < 0 then begin Result := b; Exit; end;
  Result := c;
end;

begin
  WriteLn(IsEven(10), ' ', IsOdd(7));   // expect: True True
  WriteLn(Fib(20));                     // expect: 6765
  WriteLn(Outer(10));                   // expect: 30
  WriteLn(FirstNegative(1, -2, 3));     // expect: -2
  WriteLn(FirstNegative(-1, -2, 3));    // expect: -1
  WriteLn(FirstNegative(1, 2, 3));      // expect: 3
end.
