-- Quick-access navigator of the demo workspace: more cubes, data sets and web pages in groups
-- (Grupo_acceso_rapido), and permissions that show some of them to the user DEMO (group 2,
-- "Ventas") and keep others from him. ADMIN (groups 1 and 2) sees all but the deleted one.
--
-- What DEMO sees, and why the rest stays hidden:
--   shown   cube 101, data sets 101 to 103 (102 without a group: "Conjuntos de dato"), page 101
--   hidden  cube 102 and page 102 (granted to group 3 only, which DEMO is not in), data set
--           104 (code 2 without code 1), 105 (Habilitado 0), 106 (definition deleted),
--           107 (permission row deleted)

BEGIN;

INSERT INTO grupo (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion) VALUES
 (3, 1, 1, '2026-01-05 09:00:00', 'Finanzas', 'Consultas financieras');

INSERT INTO cubo (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_conjunto_dato, Nombre, Descripcion, Cargar_inmediatamente, Grupo_acceso_rapido) VALUES
 (101, 1, 1, '2026-01-05 09:00:00', 11, 'Unidades por Categoria', 'Cantidades por categoria y region', 1, 'Ventas'),
 (102, 1, 1, '2026-01-05 09:00:00', 11, 'Margen por Cliente', 'Montos por cliente', 1, 'Finanzas');

INSERT INTO conjunto_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_origen_dato, Id_tabla, Nombre, Descripcion, Sentencia_sql, Tipo, Cargar_inmediatamente, Grupo_acceso_rapido) VALUES
 (101, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Ventas del Mes', 'Ventas del ultimo mes con datos',
  'select v.Id, v.Fecha, c.Nombre as Cliente, p.Nombre as Producto, v.Cantidad, v.Monto from venta v join cliente c on c.Id=v.Id_cliente join producto p on p.Id=v.Id_producto where v.vx_Estado <> 0 and strftime(''%Y-%m'', v.Fecha) = (select strftime(''%Y-%m'', max(Fecha)) from venta where vx_Estado <> 0) order by v.Fecha', 'SQL', 1, 'Ventas'),
 (102, 1, 1, '2026-01-05 09:00:00', 4, 101, 'Clientes por Region', 'Cantidad de clientes por region',
  'select Region, count(*) as Clientes from cliente where vx_Estado <> 0 group by Region order by Region', 'SQL', 1, NULL),
 (103, 1, 1, '2026-01-05 09:00:00', 4, 102, 'Productos por Categoria', 'Productos y precio medio por categoria',
  'select Categoria, count(*) as Productos, avg(Precio) as Precio_medio from producto where vx_Estado <> 0 group by Categoria order by Categoria', 'SQL', 1, 'Inventario'),
 (104, 1, 1, '2026-01-05 09:00:00', 4, 102, 'Stock Critico', 'Productos de mayor precio',
  'select Id, Nombre, Categoria, Precio from producto where vx_Estado <> 0 and Precio > 500 order by Precio desc', 'SQL', 1, 'Inventario'),
 (105, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Cobranza Pendiente', 'Montos por cliente',
  'select c.Nombre as Cliente, sum(v.Monto) as Monto from venta v join cliente c on c.Id=v.Id_cliente where v.vx_Estado <> 0 group by c.Nombre order by Monto desc', 'SQL', 1, 'Finanzas'),
 (106, 0, 1, '2026-01-05 09:00:00', 4, 103, 'Ventas Anuladas', 'Definicion eliminada',
  'select Id, Fecha, Monto from venta where vx_Estado <> 0 and Monto < 0', 'SQL', 1, 'Ventas'),
 (107, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Comisiones', 'Comision del 3% por venta',
  'select v.Id, v.Fecha, v.Monto, round(v.Monto * 0.03, 2) as Comision from venta v where v.vx_Estado <> 0 order by v.Fecha', 'SQL', 1, 'Finanzas');

INSERT INTO pagina_web (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion, URL, Grupo_acceso_rapido) VALUES
 (101, 1, 1, '2026-01-05 09:00:00', 'Portal de Clientes', 'Portal de clientes',
  'http://127.0.0.1:8765/paginas/portal.html?usuario=@IdUsuario&jerarquia=@JerarquiaEmpleado', 'Enlaces'),
 (102, 1, 1, '2026-01-05 09:00:00', 'Intranet', 'Intranet de la empresa', 'about:blank', 'Enlaces');

-- Group 1 (ADMIN): every functionality of the new definitions.
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 10)
 SELECT 1, 1, '2026-01-05 09:00:00', 1, 6, d.Id, n.k, 1, 0 FROM conjunto_dato d, n WHERE d.Id >= 101
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 1, 1, c.Id, n.k, 1, 0 FROM cubo c, n WHERE c.Id >= 101 AND n.k <= 4
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 1, 12, p.Id, n.k, 1, 0 FROM pagina_web p, n WHERE p.Id >= 101 AND n.k <= 2;

-- Group 2 (DEMO and ADMIN).
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web) VALUES
 (1, 1, '2026-01-05 09:00:00', 2, 1, 101, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 1, 101, 2, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 1, 101, 3, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 101, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 101, 2, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 101, 6, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 101, 7, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 102, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 102, 2, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 103, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 103, 2, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 104, 2, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 6, 105, 1, 0, 0),
 (0, 1, '2026-01-05 09:00:00', 2, 6, 107, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 12, 101, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 2, 12, 101, 2, 1, 0);

-- Group 3 (nobody): what it grants shows to no one through it.
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web) VALUES
 (1, 1, '2026-01-05 09:00:00', 3, 1, 102, 1, 1, 0),
 (1, 1, '2026-01-05 09:00:00', 3, 12, 102, 1, 1, 0);

COMMIT;
