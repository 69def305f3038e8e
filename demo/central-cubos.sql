-- The demo's cube definitions over the sales lines (data set 21) and the sales (data set 11):
-- two in the XML form the cube editor writes, one in the older key=value form.

BEGIN;

UPDATE cubo SET Id_conjunto_dato = 21, Descripcion = 'Montos por region y mes', Datos =
'<?xml version="1.0" standalone="no"?>
<Datos>
  <Cubo>
    <TotalGeneralFilas>1</TotalGeneralFilas>
    <TotalGeneralColumnas>1</TotalGeneralColumnas>
    <MostrarGrafico>1</MostrarGrafico>
    <OrientacionGrafico>1</OrientacionGrafico>
  </Cubo>
  <Dimension><Campo>Region</Campo><Visible>1</Visible><Ubicacion>Fila</Ubicacion><Totales>1</Totales><Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Mes</Campo><Visible>1</Visible><Ubicacion>Columna</Ubicacion><Totales>1</Totales><Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Monto</Campo><Visible>1</Visible><Ubicacion>Dato</Ubicacion><Totales>1</Totales><Formato>#,#</Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Categoria</Campo><Visible>1</Visible><Ubicacion>Filtro</Ubicacion><Totales>1</Totales><Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Unidades</Campo><Visible>0</Visible><Ubicacion>Dato</Ubicacion><Totales>1</Totales><Formato>#,#</Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Operaciones</Campo><Visible>0</Visible><Ubicacion>Filtro</Ubicacion><Totales>1</Totales><Formato>#,#</Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
</Datos>'
 WHERE Id = 1;

UPDATE cubo SET Id_conjunto_dato = 21, Descripcion = 'Unidades por categoria y region', Datos =
'<?xml version="1.0" standalone="no"?>
<Datos>
  <Cubo>
    <TotalGeneralFilas>1</TotalGeneralFilas>
    <TotalGeneralColumnas>1</TotalGeneralColumnas>
    <MostrarGrafico>1</MostrarGrafico>
    <OrientacionGrafico>1</OrientacionGrafico>
  </Cubo>
  <Dimension><Campo>Categoria</Campo><Visible>1</Visible><Ubicacion>Fila</Ubicacion><Totales>1</Totales><Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Region</Campo><Visible>1</Visible><Ubicacion>Columna</Ubicacion><Totales>1</Totales><Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Unidades</Campo><Visible>1</Visible><Ubicacion>Dato</Ubicacion><Totales>1</Totales><Formato>#,#</Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
  <Dimension><Campo>Mes</Campo><Visible>1</Visible><Ubicacion>Filtro</Ubicacion><Totales>1</Totales><Formato></Formato><TIPO_TOTAL>Suma</TIPO_TOTAL></Dimension>
</Datos>'
 WHERE Id = 101;

-- The older form: rows by region and customer, the amount and the quantity.
UPDATE cubo SET Id_conjunto_dato = 11, Datos =
 'FilaItems=2;Fila1=Region;Fila2=Cliente;ColumnaItems=0;FiltroItems=1;Filtro1=Producto;ValorItems=3;Valor1=Dias;Valor2=Monto;Valor3=Cantidad;'
 WHERE Id = 102;

COMMIT;
