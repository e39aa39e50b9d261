SELECT nvl(pkg_korva.get_no_insert(), 0) AS no_insert,
       nvl(pkg_korva.get_no_update(), 0) AS no_update,
       nvl(pkg_korva.get_no_delete(), 0) AS no_delete
  FROM dual
