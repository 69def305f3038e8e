-- The demo's data sets over the sales tables (data source 4), with their permissions: group 1
-- everything, group 2 view, refresh, export and totals.

BEGIN;

INSERT INTO conjunto_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_origen_dato, Id_tabla, Nombre,
  Descripcion, Sentencia_sql, Sentencias, Tipo, Cargar_inmediatamente, Grupo_acceso_rapido) VALUES
 (20, 1, 1, '2026-01-05 09:00:00', 4, 0, 'Detalle de Ventas', '300.000 lineas de venta para agrupar y totalizar',
  'select Fecha, Region, Ciudad, Vendedor, Categoria, Producto, Cantidad, Precio, Monto from <Prefijo_tablas>venta_detalle',
  'select Fecha, Region, Ciudad, Vendedor, Categoria, Producto, Cantidad, Precio, Monto from <Prefijo_tablas>venta_detalle',
  'SQL', 1, 'Ventas'),
 (21, 1, 1, '2026-01-05 09:00:00', 4, 0, 'Ventas por Region y Mes', 'Montos mensuales por region y categoria',
  'select Region, substr(Fecha, 1, 7) as Mes, Categoria, count(*) as Operaciones, sum(Cantidad) as Unidades, sum(Monto) as Monto from venta_detalle group by Region, substr(Fecha, 1, 7), Categoria',
  'select Region, substr(Fecha, 1, 7) as Mes, Categoria, count(*) as Operaciones, sum(Cantidad) as Unidades, sum(Monto) as Monto from <Prefijo_tablas>venta_detalle group by Region, substr(Fecha, 1, 7), Categoria order by Mes',
  'SQL', 1, 'Ventas'),
 (22, 1, 1, '2026-01-05 09:00:00', 4, 0, 'Ventas por Vendedor (a pedido)', 'Se ejecuta con Actualizar',
  'select Vendedor, Region, Categoria, Cantidad, Monto from venta_detalle where Fecha >= ''2025-01-01''',
  'select Vendedor, Region, Categoria, Cantidad, Monto from <Prefijo_tablas>venta_detalle where Fecha >= ''2025-01-01''',
  'SQL', 0, 'Ventas');

INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto,
  Codigo_funcionalidad, Habilitado, Habilitado_Web)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 10)
 SELECT 1, 1, '2026-01-05 09:00:00', 1, 6, d.Id, n.k, 1, 0 FROM conjunto_dato d, n WHERE d.Id IN (20, 21, 22)
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 2, 6, d.Id, n.k, 1, 0 FROM conjunto_dato d, n
   WHERE d.Id IN (20, 21, 22) AND n.k IN (1, 2, 6, 7);

COMMIT;
