CALL pkg_korva.set_empresa(:empresa)
